#pragma once

#include "core/providers/providers.h"

namespace vesk {

// Stand-in until offline sync is built: keeps the practice context in step with the route.
extern const Provider<bool> practiceContextRouteBinderProvider;

} // namespace vesk
