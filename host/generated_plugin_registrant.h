#pragma once

#include "vesk/platform/plugin_registry.h"

namespace vesk::host {

// The registration name of each plugin, in registration order.
[[nodiscard]] const QStringList &generatedPluginNames();

// Registers every native plugin with `registry`, in the fixed order of generatedPluginNames().
void RegisterGeneratedPlugins(platform::PluginRegistry &registry);

} // namespace vesk::host
