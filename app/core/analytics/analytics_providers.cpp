/*
 * Wires the analytics objects together as providers. The initialisation result selects the
 * adapter, the adapter goes into the service with the two stores, and the route observer and
 * first-start report use that service. Dependencies taken with watch rebuild their dependant when
 * they change; those taken with read do not.
 */
#include "core/analytics/analytics_providers.h"

#include "core/analytics/analytics_adapter.h"
#include "core/analytics/analytics_route_observer.h"
#include "core/analytics/analytics_storage.h"
#include "core/analytics/firebase_bootstrap.h"
#include "core/plugins/plugin_access.h"
#include "vesk/platform/analytics.h"
#include "vesk/platform/channels.h"

namespace vesk {

const FutureProvider<bool> firebaseInitializedProvider{
    "firebaseInitialized", [](Ref &) -> QCoro::Task<bool> { co_return co_await FirebaseBootstrap::initialize(); }};

const Provider<std::shared_ptr<AnalyticsAdapter>> analyticsAdapterProvider{"analyticsAdapter",
    [](Ref &ref) -> std::shared_ptr<AnalyticsAdapter> {
        // Watched, so the adapter is built again when the initialisation settles. value() is
        // dereferenced only once hasValue() holds; a result of false ends in the dropping adapter
        // just like loading or an error.
        const AsyncValue<bool> initialized = ref.watch(firebaseInitializedProvider);
        if (initialized.hasValue() && !initialized.hasError() && *initialized.value()) {
            return std::make_shared<FirebaseAnalyticsAdapter>(
                pluginRegistry().require<platform::AnalyticsPlugin>(platform::channels::analytics));
        }
        return std::make_shared<NoopAnalyticsAdapter>();
    },
    {}};

const Provider<std::shared_ptr<AnalyticsConsentStorage>> analyticsConsentStorageProvider{
    "analyticsConsentStorage", [](Ref &) { return std::make_shared<AnalyticsConsentStorage>(); }, {}};

const Provider<std::shared_ptr<AttributionStorage>> attributionStorageProvider{
    "attributionStorage", [](Ref &) { return std::make_shared<AttributionStorage>(); }, {}};

const Provider<std::shared_ptr<AnalyticsService>> analyticsServiceProvider{"analyticsService",
    [](Ref &ref) {
        // Both stores are merely read, so of the three dependencies only a new adapter replaces
        // the service.
        return std::make_shared<AnalyticsService>(ref.watch(analyticsAdapterProvider),
            ref.read(analyticsConsentStorageProvider), ref.read(attributionStorageProvider));
    },
    {}};

const Provider<AnalyticsSessionType> analyticsSessionTypeProvider{
    "analyticsSessionType", [](Ref &) { return AnalyticsSessionType::registered; }, {}};

const Provider<bool> isProductTourForAnalyticsProvider{"isProductTourForAnalytics", [](Ref &) { return false; }};

const Provider<std::shared_ptr<RouterObserver>> analyticsRouteObserverProvider{"analyticsRouteObserver",
    [](Ref &ref) -> std::shared_ptr<RouterObserver> {
        // The container is captured, not the service, so each report reads the service of that
        // moment and a rebuilt one needs no new observer. The container must outlive the observer.
        ProviderContainer *container = &ref.container();
        return std::make_shared<AnalyticsRouteObserver>(
            [container] { return container->read(analyticsServiceProvider); });
    },
    {}};

const FutureProvider<bool> analyticsAttributionBootstrapProvider{
    "analyticsAttributionBootstrap", [](Ref &ref) -> QCoro::Task<bool> {
        // Read, not watched: a later service does not start this again. The local pointer keeps
        // this one alive until its report ends.
        const auto service = ref.read(analyticsServiceProvider);
        co_await service->logFirstOpenIfNeeded();
        co_return true;
    }};

const NotifierProvider<AnalyticsConsentNotifier> analyticsConsentProvider{"analyticsConsent",
    [](Ref &ref) { return std::make_unique<AnalyticsConsentNotifier>(ref.read(analyticsConsentStorageProvider)); }, {}};

} // namespace vesk
