#include "core/plugins/plugin_access.h"

#include "vesk/platform/channels.h"

namespace vesk {

namespace {
platform::PluginRegistry *g_registry = nullptr;
} // namespace

platform::PluginRegistry &pluginRegistry()
{
    if (!g_registry)
        throw platform::PluginUnavailableError(QStringLiteral("vesk"), QStringLiteral("no plugin registry installed"));
    return *g_registry;
}

void setPluginRegistry(platform::PluginRegistry *registry)
{
    g_registry = registry;
}

platform::PreferencesPlugin &sharedPreferences()
{
    return pluginRegistry().require<platform::PreferencesPlugin>(platform::channels::preferences);
}

platform::SecureStorePlugin &secureStorePlugin()
{
    return pluginRegistry().require<platform::SecureStorePlugin>(platform::channels::secureStore);
}

platform::ConnectivityPlugin &connectivityPlugin()
{
    return pluginRegistry().require<platform::ConnectivityPlugin>(platform::channels::connectivity);
}

platform::AppLinksPlugin &appLinksPlugin()
{
    return pluginRegistry().require<platform::AppLinksPlugin>(platform::channels::appLinks);
}

platform::AppDirectoriesPlugin &appDirectoriesPlugin()
{
    return pluginRegistry().require<platform::AppDirectoriesPlugin>(platform::channels::appDirectories);
}

platform::UrlOpeningPlugin &urlOpeningPlugin()
{
    return pluginRegistry().require<platform::UrlOpeningPlugin>(platform::channels::urlOpening);
}

} // namespace vesk
