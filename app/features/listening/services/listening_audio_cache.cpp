#include "features/listening/services/listening_audio_cache.h"

#include "core/plugins/plugin_access.h"

#include <QDebug>
#include <QDir>

#include <exception>

namespace vesk {

void ListeningAudioCache::clearSessionData(platform::PreferencesPlugin &preferences)
{
    preferences.remove(metaKey);
    preferences.remove(calendarDayKey);
    preferences.remove(grantedUrlsKey);
    try {
        QDir folder(appDirectoriesPlugin().applicationSupportDirectory() + QLatin1Char('/') + folderName);
        if (folder.exists() && !folder.removeRecursively())
            qWarning() << "ListeningAudioCache: could not delete every cached file";
    } catch (const std::exception &error) {
        qWarning().noquote() << "ListeningAudioCache: no application-support folder:" << error.what();
    }
}

} // namespace vesk
