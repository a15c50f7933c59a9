#pragma once

#include "vesk/platform/app_directories.h"

namespace vesk::host {

// The application's folders from QStandardPaths, placed by its organisation and application
// names. Each folder is created when it is asked for.
class StandardAppDirectoriesPlugin final : public platform::AppDirectoriesPlugin {
public:
    [[nodiscard]] QString applicationSupportDirectory() const override;
    [[nodiscard]] QString cacheDirectory() const override;
    [[nodiscard]] QString temporaryDirectory() const override;
    [[nodiscard]] QString documentsDirectory() const override;
};

} // namespace vesk::host
