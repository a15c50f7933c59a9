// Temporary: registers the remaining kinds as unavailable until their implementations land.
#include "plugins/plugin_registrations.h"

namespace vesk::host {
void registerAppLinksPlugin(platform::PluginRegistrar &) {}
void registerConnectivityPlugin(platform::PluginRegistrar &) {}
void registerAnalyticsPlugin(platform::PluginRegistrar &) {}
void registerAnalyticsCorePlugin(platform::PluginRegistrar &) {}
void registerSecureStorePlugin(platform::PluginRegistrar &) {}
void registerAppDirectoriesPlugin(platform::PluginRegistrar &) {}
void registerPreferencesPlugin(platform::PluginRegistrar &) {}
void registerUrlOpeningPlugin(platform::PluginRegistrar &) {}
} // namespace vesk::host
