/*
 * Downloads granted listening audio into a folder, keeps an index of it in the preferences and
 * hands the bytes back for playing. A play enters through storeGrantedPlay, which queues store:
 * load the state, remember the grant, drop what belongs to another day or revision, then download
 * only if the index has no usable file. readStoredGrantedPlay finds the last URL for an id and
 * takes the same path. All cache objects share wipeGeneration, through which a logout invalidates
 * their loaded state and the downloads under way.
 */
#include "features/listening/services/listening_audio_cache.h"

#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/storage/local_store_support.h"
#include "features/listening/utils/listening_audio_urls.h"
#include "shared/utils/iso_date_time.h"
#include "shared/utils/state_error.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <exception>

namespace vesk {

namespace {

// Raised by every logout wipe: caches built before it read the preferences again.
quint64 wipeGeneration = 0;

// Takes the place of a blank revision, so that plays without one share an index instead of having
// an empty revision in the file name.
const QString fallbackRevision = QStringLiteral("granted");
constexpr qsizetype maxRevisionLength = 48;

// The index of the folder for a single revision. checkRevision starts it empty, and store adds a
// URL once its file is on disk.
struct CacheMeta {
    QString revision;
    QString issuedAt;
    QMap<QString, QString> urls; // granted URL -> file name

    [[nodiscard]] QJsonObject toJson() const
    {
        QJsonObject files;
        for (auto it = urls.cbegin(); it != urls.cend(); ++it)
            files.insert(it.key(), it.value());
        return {{QStringLiteral("revision"), revision}, {QStringLiteral("issued_at"), issuedAt},
            {QStringLiteral("urls"), files}};
    }

    // Tolerant: a missing or undecodable entry is none; URL entries that are not text go.
    [[nodiscard]] static std::optional<CacheMeta> decode(const std::optional<QString> &text)
    {
        const auto value = store_json::decode(text);
        if (!value || !value->isObject())
            return std::nullopt;
        // Missing fields become empty text or an empty map. An index without a revision therefore
        // differs from the non-empty revision that store passes, and checkRevision replaces it.
        const QJsonObject object = value->toObject();
        CacheMeta meta;
        meta.revision = object.value(QStringLiteral("revision")).toString();
        meta.issuedAt = object.value(QStringLiteral("issued_at")).toString();
        const QJsonObject files = object.value(QStringLiteral("urls")).toObject();
        for (auto it = files.begin(); it != files.end(); ++it) {
            if (it.value().isString())
                meta.urls.insert(it.key(), it.value().toString());
        }
        return meta;
    }
};

QMap<QString, QString> decodeGrantedUrls(const std::optional<QString> &text)
{
    QMap<QString, QString> urls;
    const auto value = store_json::decode(text);
    if (!value || !value->isObject())
        return urls;
    const QJsonObject object = value->toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Empty ids and URLs are dropped, so an empty result of value() can stand for "no grant"
        // in readStoredGrantedPlay.
        if (!it.key().isEmpty() && it.value().isString() && !it.value().toString().isEmpty())
            urls.insert(it.key(), it.value().toString());
    }
    return urls;
}

bool isWebUrl(const QString &url)
{
    // Strict parsing rejects a malformed URL instead of repairing it. A relative path such as
    // "audio/a.mp3" fails too, having neither scheme nor host.
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A name the index may hold for a file of the folder: nothing that leads elsewhere.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

// "v1_2" passes unchanged, while "v1.2" becomes "v1_2-" plus the hash of the original in hex, so
// the two cannot share a name. A clean revision of 49 characters is cut to 48 and also gets the
// hash, which keeps long revisions with the same beginning apart.
QString safeRevision(const QString &revision)
{
    QString safe;
    safe.reserve(revision.size());
    for (const QChar c : revision) {
        const bool kept = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('-') || c == QLatin1Char('_');
        safe.append(kept ? c : QLatin1Char('_'));
    }
    if (safe == revision && safe.size() <= maxRevisionLength)
        return safe;
    // Two revisions that differ only in what had to go keep apart.
    return safe.left(maxRevisionLength) + QLatin1Char('-') + QString::number(listeningStableHash(revision), 16);
}

// Leaves an empty folder behind for the next download. An exception is only logged, so a play can
// go on; files that stay behind are no longer reached through the index, which the callers drop as
// well.
void purgeFolder()
{
    try {
        QDir folder(ListeningAudioCache::folderPath());
        if (folder.exists())
            folder.removeRecursively();
        QDir().mkpath(folder.path());
    } catch (const std::exception &error) {
        qWarning().noquote() << "ListeningAudioCache: the folder could not be emptied:" << error.what();
    }
}

} // namespace

// What one cache holds in memory of the stored entries. ensureLoaded replaces it as a whole, and a
// running store keeps its own shared pointer to the state it started with. loaded is false at
// first and after a failed index write; generation is the value of wipeGeneration at loading.
struct ListeningAudioCache::State {
    bool loaded = false;
    quint64 generation = 0;
    QMap<QString, QString> grantedUrls;
    std::optional<CacheMeta> meta;
    std::optional<QString> day;
};

ListeningAudioCache::ListeningAudioCache(
    HttpClient &client, platform::PreferencesPlugin *preferences, const Clock &clock)
    : m_client(client)
    , m_preferences(preferences)
    , m_clock(clock)
    , m_state(std::make_shared<State>())
{
}

QString ListeningAudioCache::folderPath()
{
    return appDirectoriesPlugin().applicationSupportDirectory() + QLatin1Char('/') + folderName;
}

QString ListeningAudioCache::cacheFileName(const QString &revision, const QString &url)
{
    return safeRevision(revision) + QLatin1Char('_') + QString::number(listeningStableHash(url))
        + listeningCacheFileSuffixForUrl(url);
}

QCoro::Task<ListeningPlayableSource> ListeningAudioCache::storeGrantedPlay(
    QString audioId, QString contentRevision, QString grantedUrl)
{
    const QString id = audioId.trimmed();
    const QString url = grantedUrl.trimmed();
    const QString trimmedRevision = contentRevision.trimmed();
    const QString revision = trimmedRevision.isEmpty() ? fallbackRevision : trimmedRevision;
    // The texts are captured by value because the task may wait in the queue. Validation happens
    // inside store, so a bad argument also surfaces through the awaited task.
    const std::function<QCoro::Task<ListeningPlayableSource>()> work
        = [this, id, revision, url] { return store(id, revision, url); };
    co_return co_await m_queue.run(work);
}

QCoro::Task<ListeningPlayableSource> ListeningAudioCache::store(QString audioId, QString revision, QString url)
{
    if (audioId.isEmpty() || url.isEmpty())
        throw StateError(QStringLiteral("ListeningAudioCache: missing audioId or granted URL"));
    if (!isWebUrl(url))
        throw StateError(QStringLiteral("ListeningAudioCache: only http and https audio is downloaded"));

    ensureLoaded();
    rememberGrant(audioId, url);
    const QString mimeType = listeningMimeTypeHintForUrl(url);
    // The day must be checked before the revision. A new day clears the index, and checkRevision
    // then builds a new one; in the opposite order a day change would leave no index for the code
    // below.
    checkDay();
    checkRevision(revision);
    if (!m_state->meta)
        throw StateError(QStringLiteral("ListeningAudioCache: missing metadata after revision init"));

    const QDir folder(folderPath());
    QString name = m_state->meta->urls.value(url);
    // An unknown URL yields an empty name, which isPlainFileName refuses, so it takes the download
    // path. So does an indexed file that has since been deleted.
    if (!isPlainFileName(name) || !QFileInfo(folder.filePath(name)).isFile()) {
        name = cacheFileName(revision, url);
        const quint64 generation = m_state->generation;
        // Held across the download, because after a wipe another call may put a different state
        // into m_state while this one is suspended.
        const auto state = m_state;
        RequestOptions request;
        request.method = "GET";
        request.path = url;
        const HttpResponse response = co_await m_client.fetch(std::move(request));
        // A logout during the download has raised wipeGeneration. Going on would write audio and
        // an index entry back after they were removed, and m_state may by now be a new state
        // without an index.
        if (state->generation != wipeGeneration || generation != wipeGeneration)
            throw StateError(QStringLiteral("ListeningAudioCache: cleared while the audio was downloading"));
        QDir().mkpath(folder.path());
        QSaveFile file(folder.filePath(name));
        // QSaveFile puts the file under its final name only on commit, so a short or failed write
        // leaves no partial audio there. The index is updated afterwards and thus does not name a
        // file that failed to save.
        if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size() || !file.commit())
            throw StateError(QStringLiteral("ListeningAudioCache: the audio could not be saved"));
        m_state->meta->urls.insert(url, name);
        writeMeta();
    }

    // New and cached audio both come from the file, so the two paths return the same kind of
    // source.
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("ListeningAudioCache: the cached audio could not be read"));
    co_return ListeningPlayableSource::fromBytes(file.readAll(), mimeType);
}

QCoro::Task<std::optional<ListeningPlayableSource>> ListeningAudioCache::readStoredGrantedPlay(
    QString audioId, QString contentRevision)
{
    const QString id = audioId.trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    QString url;
    try {
        // This lookup runs outside the queue; only the store that follows waits its turn. Loading
        // sits inside the try because reading the preferences may throw, and this method must not.
        ensureLoaded();
        url = m_state->grantedUrls.value(id);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    if (url.isEmpty())
        co_return std::nullopt;
    try {
        // The remembered URL is used with the revision given now. If the day or the revision has
        // changed, the folder is emptied and the URL is downloaded again, which may fail; that
        // ends as none.
        co_return co_await storeGrantedPlay(id, contentRevision, url);
    } catch (const std::exception &error) {
        qInfo().noquote() << "ListeningAudioCache: no stored audio for" << id << "-" << error.what();
    }
    co_return std::nullopt;
}

void ListeningAudioCache::clearSessionData(platform::PreferencesPlugin &preferences)
{
    // Raised before anything is removed, so loaded caches and running downloads are invalidated
    // even if a removal below throws.
    ++wipeGeneration;
    preferences.remove(metaKey);
    preferences.remove(calendarDayKey);
    preferences.remove(grantedUrlsKey);
    try {
        QDir folder(folderPath());
        if (folder.exists() && !folder.removeRecursively())
            qWarning() << "ListeningAudioCache: could not delete every cached file";
    } catch (const std::exception &error) {
        qWarning().noquote() << "ListeningAudioCache: no application-support folder:" << error.what();
    }
}

void ListeningAudioCache::ensureLoaded()
{
    if (m_state->loaded && m_state->generation == wipeGeneration)
        return;
    auto &preferences = StorePreferences(m_preferences).get();
    // The new state is filled completely before it replaces the old one, so a failed read leaves
    // m_state as it was and the next call tries again.
    auto fresh = std::make_shared<State>();
    fresh->generation = wipeGeneration;
    fresh->grantedUrls = decodeGrantedUrls(preferences.getString(grantedUrlsKey));
    fresh->meta = CacheMeta::decode(preferences.getString(metaKey));
    fresh->day = preferences.getString(calendarDayKey);
    fresh->loaded = true;
    m_state = std::move(fresh);
}

void ListeningAudioCache::rememberGrant(const QString &audioId, const QString &url)
{
    if (m_state->grantedUrls.value(audioId) == url)
        return;
    // Works on a copy and adopts it only after the preferences took the write. If that throws,
    // memory still lacks the grant, and the next call writes it again instead of returning early.
    auto urls = m_state->grantedUrls;
    urls.insert(audioId, url);
    QJsonObject object;
    for (auto it = urls.cbegin(); it != urls.cend(); ++it)
        object.insert(it.key(), it.value());
    StorePreferences(m_preferences).get().setString(grantedUrlsKey, store_json::encode(object));
    m_state->grantedUrls = std::move(urls);
}

void ListeningAudioCache::checkDay()
{
    const QString today = m_clock.nowUtc().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    // A day that was never stored differs from today as well, so the first use also starts with an
    // empty folder.
    if (m_state->day == today)
        return;
    auto &preferences = StorePreferences(m_preferences).get();
    purgeFolder();
    preferences.remove(metaKey);
    m_state->meta.reset();
    // Stored last: if removing the index throws, the old day remains and the next play repeats the
    // whole clean-up.
    preferences.setString(calendarDayKey, today);
    m_state->day = today;
}

void ListeningAudioCache::checkRevision(const QString &revision)
{
    if (m_state->meta && m_state->meta->revision == revision)
        return;
    purgeFolder();
    // The new index starts without URLs, because the files of the former revision have just gone.
    m_state->meta = CacheMeta{revision, toUtcIsoString(m_clock.nowUtc()), {}};
    writeMeta();
}

// Needs m_state->meta to be set. Callers change the index in memory first, so after a failed write
// memory is ahead of the store; clearing loaded makes the next ensureLoaded discard it.
void ListeningAudioCache::writeMeta()
{
    try {
        StorePreferences(m_preferences).get().setString(metaKey, store_json::encode(m_state->meta->toJson()));
    } catch (...) {
        m_state->loaded = false; // read the stored truth again next time
        throw;
    }
}

} // namespace vesk
