#pragma once

#include "core/router/router_state.h"

#include <QCoroTask>
#include <optional>

namespace vesk {

// The redirect guard of the app's router. Stand-in: it only moves the old exam-day paths
// ("/exams/day…") to "/exam-day…"; the sign-in, intro and guest rules come with the accounts.
struct VkRouterGuards {
    [[nodiscard]] static QCoro::Task<std::optional<QString>> getAuthRedirect(RouterState state);
};

} // namespace vesk
