#include "plugins/analytics_core_plugin.h"

#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"

namespace vesk::host {

HostAnalyticsCorePlugin::HostAnalyticsCorePlugin(std::shared_ptr<AnalyticsAppState> state)
    : m_state(std::move(state))
{
}

QCoro::Task<void> HostAnalyticsCorePlugin::initializeApp(platform::AnalyticsOptions options)
{
    const auto placeholder = QLatin1StringView("REPLACE");
    if (options.apiKey.startsWith(placeholder) || options.appId.startsWith(placeholder))
        throw platform::AnalyticsError("analytics options are placeholders");
    m_state->options = std::move(options);
    m_state->initialized = true;
    co_return;
}

bool HostAnalyticsCorePlugin::isAppInitialized() const
{
    return m_state->initialized;
}

void registerAnalyticsCorePlugin(platform::PluginRegistrar &registrar)
{
    // Registered after the analytics plugin, whose state it shares.
    registrar.publish(
        platform::channels::analyticsCore, std::make_shared<HostAnalyticsCorePlugin>(takeRegisteredAnalyticsState()));
}

} // namespace vesk::host
