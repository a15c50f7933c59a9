#pragma once

#include <QString>

namespace vesk {

namespace platform {
class PreferencesPlugin;
}

// The downloaded listening audio and what the device remembers of it. Only the session clear
// exists so far: the cache itself arrives with the listening exercise page.
class ListeningAudioCache {
public:
    static inline const QString metaKey = QStringLiteral("listening_audio_cache_meta_v2");
    static inline const QString calendarDayKey = QStringLiteral("listening_audio_cache_calendar_day_v1");
    static inline const QString grantedUrlsKey = QStringLiteral("listening_granted_audio_urls_v1");
    static inline const QString folderName = QStringLiteral("listening_audio_cache");

    // Removes the three preference entries in this order (a failed removal reaches the
    // caller), then the audio folder under the application-support folder with its files
    // (failures there are ignored).
    static void clearSessionData(platform::PreferencesPlugin &preferences);
};

} // namespace vesk
