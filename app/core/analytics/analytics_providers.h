#pragma once

#include "core/analytics/analytics_consent.h"
#include "core/analytics/analytics_service.h"
#include "core/providers/providers.h"
#include "core/router/router_observer.h"

#include <memory>

namespace vesk {

class AnalyticsAdapter;
class AnalyticsConsentStorage;
class AttributionStorage;

// Whether the analytics client can be used (FirebaseBootstrap::initialize); a binder of the app.
extern const FutureProvider<bool> firebaseInitializedProvider;
// The client's adapter once it is initialised; the dropping one while it loads, fails or is off.
extern const Provider<std::shared_ptr<AnalyticsAdapter>> analyticsAdapterProvider;
extern const Provider<std::shared_ptr<AnalyticsConsentStorage>> analyticsConsentStorageProvider;
extern const Provider<std::shared_ptr<AttributionStorage>> attributionStorageProvider;
// Rebuilt with the real adapter when the initialisation succeeds.
extern const Provider<std::shared_ptr<AnalyticsService>> analyticsServiceProvider;
extern const Provider<AnalyticsSessionType> analyticsSessionTypeProvider;
// Whether the product tour runs: false here; the tour's feature makes it follow its state.
extern const Provider<bool> isProductTourForAnalyticsProvider;
// Registered with the app's router.
extern const Provider<std::shared_ptr<RouterObserver>> analyticsRouteObserverProvider;
// Reports the first start once per device; a binder of the app, so it runs once per process.
extern const FutureProvider<bool> analyticsAttributionBootstrapProvider;
// The consent banner's state; lives as long as the app.
extern const NotifierProvider<AnalyticsConsentNotifier> analyticsConsentProvider;

} // namespace vesk
