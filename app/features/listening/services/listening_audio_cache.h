#pragma once

#include "core/utils/clock.h"
#include "features/listening/domain/entities/listening_playable_source.h"
#include "features/listening/utils/serial_task_queue.h"

#include <QCoroTask>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

class HttpClient;

namespace platform {
class PreferencesPlugin;
}

// The granted listening audio, downloaded once and played from memory while the local day and
// the content revision stay the same; the audio id -> last granted URL map outlives both.
//
// Stores and the reads that may download run one at a time (SerialTaskQueue), so a second store
// of one URL finds the file the first one wrote, and no store's index write drops another's
// URL. The index, the day and the granted URLs are read from the preferences once and kept in
// memory; a write goes out only when a value changed. A logout wipe (clearSessionData) makes
// every cache read them again.
//
// Downloads are http(s) only and go through the API client, which sends the bearer to the API's
// own origin and never elsewhere. A file's name is made from the revision reduced to
// [A-Za-z0-9_-] (a hash is added when anything had to go), the URL's hash and its suffix, so
// no text from the server can lead it out of the cache folder.
class ListeningAudioCache {
public:
    static inline const QString metaKey = QStringLiteral("listening_audio_cache_meta_v2");
    static inline const QString calendarDayKey = QStringLiteral("listening_audio_cache_calendar_day_v1");
    static inline const QString grantedUrlsKey = QStringLiteral("listening_granted_audio_urls_v1");
    static inline const QString folderName = QStringLiteral("listening_audio_cache");

    // `client` must outlive the cache's calls; no preferences: the shared store. `clock` gives
    // the local day.
    explicit ListeningAudioCache(
        HttpClient &client, platform::PreferencesPlugin *preferences = nullptr, const Clock &clock = systemClock());

    // The granted audio as a buffer source: from the cache when this day and revision already
    // hold it, else downloaded first. The URL is remembered for the audio id before anything
    // else may fail. Throws StateError for an empty audio id or URL, or a URL that is not http(s);
    // a failed download reaches the caller as the client's failure.
    [[nodiscard]] QCoro::Task<ListeningPlayableSource> storeGrantedPlay(
        QString audioId, QString contentRevision, QString grantedUrl);
    // The audio last granted for the id, through storeGrantedPlay; none when there is none or
    // anything fails. Never throws.
    [[nodiscard]] QCoro::Task<std::optional<ListeningPlayableSource>> readStoredGrantedPlay(
        QString audioId, QString contentRevision);

    // Removes the three preference entries (a failed removal reaches the caller), then the audio
    // folder with its files (failures there are ignored).
    static void clearSessionData(platform::PreferencesPlugin &preferences);

    // revision + "_" + the URL's stable hash + its suffix, the revision made safe as above.
    [[nodiscard]] static QString cacheFileName(const QString &revision, const QString &url);
    // "<application support>/listening_audio_cache".
    [[nodiscard]] static QString folderPath();

private:
    struct State;

    [[nodiscard]] QCoro::Task<ListeningPlayableSource> store(QString audioId, QString revision, QString url);
    void ensureLoaded();
    void rememberGrant(const QString &audioId, const QString &url);
    void checkDay();
    void checkRevision(const QString &revision);
    void writeMeta();

    HttpClient &m_client;
    platform::PreferencesPlugin *m_preferences;
    const Clock &m_clock;
    std::shared_ptr<State> m_state;
    SerialTaskQueue m_queue;
};

} // namespace vesk
