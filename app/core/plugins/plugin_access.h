#pragma once

#include "vesk/platform/app_directories.h"
#include "vesk/platform/app_links.h"
#include "vesk/platform/connectivity.h"
#include "vesk/platform/plugin_registry.h"
#include "vesk/platform/preferences.h"
#include "vesk/platform/secure_store.h"
#include "vesk/platform/url_opening.h"

namespace vesk {

// The registry the host handed to the entry; tests install their own. Throws
// PluginUnavailableError while none is installed; App code reaches plugins only through it.
[[nodiscard]] platform::PluginRegistry &pluginRegistry();
void setPluginRegistry(platform::PluginRegistry *registry);

// Shortcuts to the host's plugins in that registry. Each throws PluginUnavailableError when the
// channel is missing.
[[nodiscard]] platform::PreferencesPlugin &sharedPreferences();
[[nodiscard]] platform::SecureStorePlugin &secureStorePlugin();
[[nodiscard]] platform::ConnectivityPlugin &connectivityPlugin();
[[nodiscard]] platform::AppLinksPlugin &appLinksPlugin();
[[nodiscard]] platform::AppDirectoriesPlugin &appDirectoriesPlugin();
[[nodiscard]] platform::UrlOpeningPlugin &urlOpeningPlugin();

} // namespace vesk
