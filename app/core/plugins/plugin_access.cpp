#include "core/plugins/plugin_access.h"

#include "main/app_entry.h"
#include "vesk/platform/channels.h"

namespace vesk {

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
