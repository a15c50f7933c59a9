#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QString>

namespace vesk::platform {

// Folders the application may write to. Each is created on first request.
class AppDirectoriesPlugin : public Plugin {
public:
    [[nodiscard]] virtual QString applicationSupportDirectory() const = 0;
    [[nodiscard]] virtual QString cacheDirectory() const = 0;
    [[nodiscard]] virtual QString temporaryDirectory() const = 0;
    [[nodiscard]] virtual QString documentsDirectory() const = 0;
};

} // namespace vesk::platform
