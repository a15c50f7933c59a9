#pragma once

#include "core/providers/providers.h"
#include "core/router/router_observer.h"

#include <memory>

namespace vesk {

// Stand-ins until analytics is built: the same names and kinds, doing nothing.
extern const Provider<std::shared_ptr<RouterObserver>> analyticsRouteObserverProvider;
extern const FutureProvider<bool> firebaseInitializedProvider;
extern const FutureProvider<bool> analyticsAttributionBootstrapProvider;

} // namespace vesk
