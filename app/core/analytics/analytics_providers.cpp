#include "core/analytics/analytics_providers.h"

#include "firebase_options.h"

namespace vesk {

const Provider<std::shared_ptr<RouterObserver>> analyticsRouteObserverProvider{
    "analyticsRouteObserver", [](Ref &) { return std::make_shared<RouterObserver>(); }, {}};

// With placeholder options the analytics service is never initialised.
const FutureProvider<bool> firebaseInitializedProvider{
    "firebaseInitialized", [](Ref &) -> QCoro::Task<bool> { co_return DefaultFirebaseOptions::isConfigured(); }};

const FutureProvider<bool> analyticsAttributionBootstrapProvider{
    "analyticsAttributionBootstrap", [](Ref &) -> QCoro::Task<bool> { co_return false; }};

} // namespace vesk
