#pragma once

#include "vesk/platform/app_directories.h"

#include <QTemporaryDir>

namespace vesk::test {

// Folders under one temporary folder, removed with the fake.
class FakeAppDirectories final : public platform::AppDirectoriesPlugin {
public:
    FakeAppDirectories();
    [[nodiscard]] QString applicationSupportDirectory() const override;
    [[nodiscard]] QString cacheDirectory() const override;
    [[nodiscard]] QString temporaryDirectory() const override;
    [[nodiscard]] QString documentsDirectory() const override;

    [[nodiscard]] QString rootPath() const { return m_root.path(); }

private:
    [[nodiscard]] QString folder(const QString &name) const;
    QTemporaryDir m_root;
};

} // namespace vesk::test
