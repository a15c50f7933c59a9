#include "plugins/app_directories_plugin.h"

#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>

namespace vesk::host {

namespace {
QString createdLocation(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    // A folder that cannot be made is reported here; the caller's file operation fails on its own.
    if (!path.isEmpty() && !QDir().mkpath(path))
        qWarning().noquote() << "Could not create the folder" << path;
    return path;
}
} // namespace

QString StandardAppDirectoriesPlugin::applicationSupportDirectory() const
{
    return createdLocation(QStandardPaths::AppDataLocation);
}

QString StandardAppDirectoriesPlugin::cacheDirectory() const
{
    return createdLocation(QStandardPaths::CacheLocation);
}

QString StandardAppDirectoriesPlugin::temporaryDirectory() const
{
    return createdLocation(QStandardPaths::TempLocation);
}

QString StandardAppDirectoriesPlugin::documentsDirectory() const
{
    return createdLocation(QStandardPaths::DocumentsLocation);
}

void registerAppDirectoriesPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::appDirectories, std::make_shared<StandardAppDirectoriesPlugin>());
}

} // namespace vesk::host
