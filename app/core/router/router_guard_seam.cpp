#include "core/router/router_guard_seam.h"

namespace vesk {

const Provider<RouterSignInCheck> routerSignInCheckProvider{
    "routerSignInCheck", [](Ref &) -> RouterSignInCheck { return []() -> QCoro::Task<bool> { co_return false; }; }, {}};

const Provider<RouterIntroSeenCheck> routerIntroSeenCheckProvider{
    "routerIntroSeenCheck", [](Ref &) -> RouterIntroSeenCheck { return [] { return true; }; }, {}};

} // namespace vesk
