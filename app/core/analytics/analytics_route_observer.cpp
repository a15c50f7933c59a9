/*
 * Turns router callbacks into screen views, using the route's name for both the route and the
 * screen. A push and a replacement end in the same report, which fetches the service and starts
 * the logging detached.
 */
#include "core/analytics/analytics_route_observer.h"

#include "core/analytics/analytics_service.h"
#include "core/utils/run_detached.h"

#include <QDebug>

namespace vesk {

namespace {

// Keeps the service alive until its logging ends.
QCoro::Task<void> logScreenView(std::shared_ptr<AnalyticsService> service, QString name)
{
    co_await service->logScreenView(name, name);
}

} // namespace

AnalyticsRouteObserver::AnalyticsRouteObserver(ServiceAccess service)
    : m_service(std::move(service))
{
}

void AnalyticsRouteObserver::didPush(const RouterState &route, const std::optional<RouterState> &)
{
    report(route);
}

void AnalyticsRouteObserver::didReplace(const RouterState &newRoute, const RouterState &)
{
    report(newRoute);
}

void AnalyticsRouteObserver::report(const RouterState &route)
{
    const QString name = route.name;
    if (name.isEmpty())
        return;
    std::shared_ptr<AnalyticsService> service;
    try {
        // Fetching the service can throw; caught here, the error does not break the navigation
        // that made the call, and only this screen view is lost.
        service = m_service();
    } catch (const std::exception &error) {
        qWarning().noquote() << "No screen view reported:" << error.what();
        return;
    }
    if (service)
        runDetached(logScreenView(std::move(service), name), QStringLiteral("screen view"));
}

} // namespace vesk
