#include "main/app_entry.h"

#include <QString>

// The fuzz targets hand each store its fakes. Code that would still reach for the app's plugin
// registry finds none, as in a process whose host installed nothing.
namespace vesk {

platform::PluginRegistry &pluginRegistry()
{
    throw platform::PluginUnavailableError(
        QStringLiteral("registry"), QStringLiteral("no plugin registry when fuzzing"));
}

} // namespace vesk
