#include "plugins/analytics_plugin.h"

#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"

namespace vesk::host {

namespace {

std::shared_ptr<AnalyticsAppState> &registeredState()
{
    static std::shared_ptr<AnalyticsAppState> state;
    return state;
}

[[noreturn]] void deliveryUnavailable()
{
    throw platform::AnalyticsError("analytics delivery is not available on this platform");
}

} // namespace

HostAnalyticsPlugin::HostAnalyticsPlugin(std::shared_ptr<const AnalyticsAppState> state)
    : m_state(std::move(state))
{
}

QCoro::Task<void> HostAnalyticsPlugin::logEvent(QString, QVariantMap)
{
    if (m_state->initialized)
        deliveryUnavailable();
    co_return;
}

QCoro::Task<void> HostAnalyticsPlugin::logScreenView(QString, QString)
{
    if (m_state->initialized)
        deliveryUnavailable();
    co_return;
}

std::shared_ptr<AnalyticsAppState> takeRegisteredAnalyticsState()
{
    if (auto state = std::exchange(registeredState(), nullptr))
        return state;
    return std::make_shared<AnalyticsAppState>();
}

void registerAnalyticsPlugin(platform::PluginRegistrar &registrar)
{
    auto state = std::make_shared<AnalyticsAppState>();
    registeredState() = state;
    registrar.publish(platform::channels::analytics, std::make_shared<HostAnalyticsPlugin>(std::move(state)));
}

} // namespace vesk::host
