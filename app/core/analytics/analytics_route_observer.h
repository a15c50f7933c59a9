#pragma once

#include "core/router/router_observer.h"

#include <functional>
#include <memory>

namespace vesk {

class AnalyticsService;

// Reports a screen view for every pushed or replacing route that has a name. Logging runs on its
// own: navigation never waits for it, and its failures are only reported.
class AnalyticsRouteObserver final : public RouterObserver {
public:
    using ServiceAccess = std::function<std::shared_ptr<AnalyticsService>()>;

    // `service` is asked at each use (the service changes once analytics is initialised).
    explicit AnalyticsRouteObserver(ServiceAccess service);

    void didPush(const RouterState &route, const std::optional<RouterState> &previous) override;
    void didReplace(const RouterState &newRoute, const RouterState &oldRoute) override;

private:
    void report(const RouterState &route);

    ServiceAccess m_service;
};

} // namespace vesk
