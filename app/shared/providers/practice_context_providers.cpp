#include "shared/providers/practice_context_providers.h"

namespace vesk {

const Provider<bool> practiceContextRouteBinderProvider{"practiceContextRouteBinder", [](Ref &) { return true; }};

} // namespace vesk
