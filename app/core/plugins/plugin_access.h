#pragma once

#include "vesk/platform/app_directories.h"
#include "vesk/platform/app_links.h"
#include "vesk/platform/connectivity.h"
#include "vesk/platform/preferences.h"
#include "vesk/platform/secure_store.h"
#include "vesk/platform/url_opening.h"

// Shortcuts to the host's plugins in the registry App was started with (tests install theirs
// with vesk::setPluginRegistry). Each throws PluginUnavailableError when the channel is missing.
namespace vesk {

[[nodiscard]] platform::PreferencesPlugin &sharedPreferences();
[[nodiscard]] platform::SecureStorePlugin &secureStorePlugin();
[[nodiscard]] platform::ConnectivityPlugin &connectivityPlugin();
[[nodiscard]] platform::AppLinksPlugin &appLinksPlugin();
[[nodiscard]] platform::AppDirectoriesPlugin &appDirectoriesPlugin();
[[nodiscard]] platform::UrlOpeningPlugin &urlOpeningPlugin();

} // namespace vesk
