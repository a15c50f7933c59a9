#include "features/vocab/data/local/vocab_local_storage.h"

#include "core/storage/json_spans.h"
#include "core/storage/ordered_json_object.h"
#include "core/storage/record_layouts.h"
#include "features/vocab/data/mappers/vocab_json_mapper.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <exception>

namespace vesk {

namespace vocab_store {

namespace {

bool sameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// What a stored text was read as, and the text.
template <typename Value> struct Known {
    bool read = false;
    std::optional<QString> text;
    Value value{};

    [[nodiscard]] bool isOf(const std::optional<QString> &stored) const
    {
        return read && text.has_value() == stored.has_value() && (!text || sameText(*text, *stored));
    }
};

using MaybeWeek = std::optional<VocabLocalStorage::DecodedWeek>;

// The pack a stored text holds: for any thread.
MaybeWeek decodeWeek(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const auto value = store_json::parse(*text);
    if (!value || !value->isObject())
        return std::nullopt;
    const auto cache = VocabWeekCache::fromJson(value->toObject());
    if (!cache)
        return std::nullopt;
    VocabLocalStorage::DecodedWeek decoded{*cache, nullptr};
    try {
        decoded.week = std::make_shared<const VocabOfTheWeek>(VocabJsonMapper::weekFromJson(cache->payload));
    } catch (const std::exception &) {
    }
    return decoded;
}

Known<MaybeWeek> &knownWeek(const platform::PreferencesPlugin &preferences)
{
    static thread_local QHash<const void *, Known<MaybeWeek>> weeks;
    return weeks[&preferences];
}

// A map of texts: what it reads as, and whether its text is the compact form with its keys in
// order (the form every write gives), so that a pair can be written into its place.
struct TextMap {
    QMap<QString, QString> map;
    std::optional<bool> canonical; // worked out at the first write
    QList<json_spans::Member> members;
};

Known<TextMap> &knownMap(const platform::PreferencesPlugin &preferences, const QString &key)
{
    static thread_local QHash<std::pair<const void *, QString>, Known<TextMap>> maps;
    return maps[{&preferences, key}];
}

QMap<QString, QString> textMapOf(const std::optional<QString> &text)
{
    QMap<QString, QString> map;
    const auto value = store_json::decode(text);
    if (!value || !value->isObject())
        return map;
    const QJsonObject object = value->toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), json::textOf(it.value()));
    return map;
}

QJsonObject objectOf(const QMap<QString, QString> &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace

} // namespace vocab_store

VocabLocalStorage::VocabLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<VocabWeekCache> VocabLocalStorage::readWeek() const
{
    const auto decoded = readDecodedWeek();
    if (!decoded)
        return std::nullopt;
    return decoded->cache;
}

std::optional<VocabLocalStorage::DecodedWeek> VocabLocalStorage::readDecodedWeek() const
{
    using namespace vocab_store;
    const auto &preferences = m_preferences.get();
    const auto text = preferences.getString(weekKey);
    auto &known = knownWeek(preferences);
    if (!known.isOf(text))
        known = Known<MaybeWeek>{true, text, decodeWeek(text)};
    return known.value;
}

QCoro::Task<void> VocabLocalStorage::decodeWeekAhead() const
{
    using namespace vocab_store;
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        co_return; // no event loop to come back to: the read works it out itself
    const auto text = m_preferences.get().getString(weekKey);
    if (!text || text->isEmpty() || knownWeek(m_preferences.get()).isOf(text))
        co_return;
    auto promise = std::make_shared<QPromise<MaybeWeek>>();
    QFuture<MaybeWeek> future = promise->future();
    promise->start();
    // The worker reads its own copy (sharing the text's buffer, which no one changes).
    QThreadPool::globalInstance()->start([promise, copy = *text] {
        promise->addResult(decodeWeek(copy));
        promise->finish();
    });
    QFutureWatcher<MaybeWeek> watcher;
    watcher.setFuture(future);
    co_await qCoro(&watcher, &QFutureWatcherBase::finished);
    // Kept only where the stored text is still the one read: another write may have come.
    const auto &preferences = m_preferences.get();
    if (const auto now = preferences.getString(weekKey); now && sameText(*now, *text))
        knownWeek(preferences) = Known<MaybeWeek>{true, now, future.result()};
}

void VocabLocalStorage::saveWeek(const QJsonObject &payload, const QDateTime &fetchedAt, const QString &lang)
{
    const VocabWeekCache cache{.fetchedAt = fetchedAt, .lang = lang, .payload = payload};
    m_preferences.get().setString(weekKey, store_json::encode(cache.toJson()));
}

QMap<QString, QString> VocabLocalStorage::readProgress() const
{
    return readTextMap(progressKey);
}

void VocabLocalStorage::setProgress(const QString &entryId, const QString &statusId)
{
    writePair(progressKey, entryId, statusId);
}

QMap<QString, QString> VocabLocalStorage::readPending() const
{
    return readTextMap(pendingKey);
}

void VocabLocalStorage::setPending(const QString &entryId, const QString &statusId)
{
    writePair(pendingKey, entryId, statusId);
}

void VocabLocalStorage::removePending(const QString &entryId, const QString &statusId)
{
    auto pending = readPending();
    const auto it = pending.constFind(entryId);
    if (it == pending.constEnd() || it.value() != statusId)
        return;
    writePair(pendingKey, entryId, std::nullopt);
}

void VocabLocalStorage::mergeRemoteProgress(const QMap<QString, QString> &remote)
{
    if (remote.isEmpty())
        return;
    const auto pending = readPending();
    auto progress = readProgress();
    bool changed = false;
    for (auto it = remote.begin(); it != remote.end(); ++it) {
        if (pending.contains(it.key()))
            continue;
        const auto local = progress.constFind(it.key());
        if (local == progress.constEnd() || local.value() != it.value()) {
            progress.insert(it.key(), it.value());
            changed = true;
        }
    }
    if (changed)
        writeTextMap(progressKey, progress);
}

VocabLocalStorage::StoredAttempts VocabLocalStorage::loadQuizAttempts() const
{
    StoredAttempts stored;
    const auto text = m_preferences.get().getString(quizAttemptsKey);
    if (!text || text->isEmpty())
        return stored;
    const auto elements = ordered_json::parseArray(text->toUtf8());
    if (!elements) {
        stored.damaged = *text;
        return stored;
    }
    QList<QByteArray> unreadable;
    for (const auto &element : *elements) {
        const auto value = ordered_json::parseValue(element);
        try {
            if (!value || !value->isObject())
                throw json::JsonError(QStringLiteral("not an attempt object"));
            stored.attempts.append(ExerciseAttempt::fromJson(value->toObject()));
        } catch (const json::JsonError &) {
            unreadable.append(element);
        }
    }
    if (!unreadable.isEmpty())
        stored.damaged = QString::fromUtf8("[" + unreadable.join(',') + "]");
    return stored;
}

QList<ExerciseAttempt> VocabLocalStorage::readQuizAttempts() const
{
    return loadQuizAttempts().attempts;
}

ExerciseAttempt VocabLocalStorage::appendQuizAttempt(const ExerciseAttempt &attempt)
{
    auto stored = loadQuizAttempts();
    store_json::setAside(m_preferences.get(), quizAttemptsKey, stored.damaged);
    stored.attempts.prepend(attempt);
    m_preferences.get().setString(quizAttemptsKey,
        QString::fromUtf8(ordered_json::valueText(json::arrayOf(stored.attempts), record_layouts::exerciseAttempt())));
    return attempt;
}

void VocabLocalStorage::clearAll()
{
    auto &preferences = m_preferences.get();
    preferences.remove(weekKey);
    store_json::removeWithAside(preferences, progressKey);
    store_json::removeWithAside(preferences, pendingKey);
    store_json::removeWithAside(preferences, quizAttemptsKey);
}

QMap<QString, QString> VocabLocalStorage::readTextMap(const QString &key) const
{
    using namespace vocab_store;
    const auto &preferences = m_preferences.get();
    const auto text = preferences.getString(key);
    auto &known = knownMap(preferences, key);
    if (!known.isOf(text))
        known = Known<TextMap>{true, text, TextMap{textMapOf(text), std::nullopt, {}}};
    return known.value.map;
}

void VocabLocalStorage::writeTextMap(const QString &key, const QMap<QString, QString> &map)
{
    using namespace vocab_store;
    // Stored text that read as no map at all goes aside first: the write below replaces it.
    auto &preferences = m_preferences.get();
    if (const auto text = preferences.getString(key); text && !text->isEmpty()) {
        if (const auto value = store_json::decode(text); !value || !value->isObject())
            store_json::setAside(preferences, key, *text);
    }
    const QString written = store_json::encode(objectOf(map));
    preferences.setString(key, written);
    const auto whole = json_spans::value(written);
    auto members = whole ? json_spans::members(written, *whole) : std::nullopt;
    knownMap(preferences, key) = Known<TextMap>{
        true, written, TextMap{map, members.has_value(), members.value_or(QList<json_spans::Member>())}};
}

void VocabLocalStorage::writePair(const QString &key, const QString &entryId, const std::optional<QString> &statusId)
{
    using namespace vocab_store;
    auto &preferences = m_preferences.get();
    QMap<QString, QString> map = readTextMap(key);
    auto &known = knownMap(preferences, key);
    if (statusId)
        map.insert(entryId, *statusId);
    else
        map.remove(entryId);
    if (!known.value.canonical) {
        // Only a text in the form a write gives takes a pair in its place; any other is written
        // whole (and set aside first where it reads as no map).
        const QString stored = known.text.value_or(QString());
        const auto whole = json_spans::value(stored);
        auto members = whole ? json_spans::members(stored, *whole) : std::nullopt;
        known.value.canonical = members && stored == store_json::encode(objectOf(known.value.map));
        if (*known.value.canonical)
            known.value.members = std::move(*members);
    }
    if (!*known.value.canonical) {
        writeTextMap(key, map);
        return;
    }

    const QString stored = *known.text;
    const QList<json_spans::Member> &members = known.value.members;
    // The members stand in key order, as the map holds them.
    const auto place = std::lower_bound(members.cbegin(), members.cend(), entryId,
        [](const json_spans::Member &member, const QString &id) { return member.key < id; });
    const qsizetype index = place - members.cbegin();
    const bool exists = place != members.cend() && place->key == entryId;
    qsizetype at = 0;
    qsizetype removed = 0;
    QString inserted;
    if (members.isEmpty() && statusId) {
        at = 1; // inside the braces of "{}"
        inserted = json_spans::keyText(entryId) + QLatin1Char(':') + json_spans::keyText(*statusId);
    } else if (exists && statusId) {
        at = place->value.start;
        removed = place->value.size();
        inserted = json_spans::keyText(*statusId);
    } else if (exists) {
        // The pair with the comma that joins it to its neighbour, if it has one.
        at = index + 1 < members.size() || index == 0 ? place->keyStart : members.at(index - 1).value.end;
        removed = (index + 1 < members.size() ? members.at(index + 1).keyStart : place->value.end) - at;
    } else if (statusId) {
        const QString pair = json_spans::keyText(entryId) + QLatin1Char(':') + json_spans::keyText(*statusId);
        if (index < members.size()) {
            at = place->keyStart;
            inserted = pair + QLatin1Char(',');
        } else {
            at = members.constLast().value.end;
            inserted = QLatin1Char(',') + pair;
        }
    } else {
        return; // nothing to remove
    }
    QString next;
    next.reserve(stored.size() - removed + inserted.size());
    next.append(QStringView(stored).first(at));
    next.append(inserted);
    next.append(QStringView(stored).sliced(at + removed));
    Q_ASSERT(next == store_json::encode(objectOf(map)));
    preferences.setStringWithSameEnds(
        key, next, platform::PreferencesPlugin::SameEnds{stored, at, stored.size() - at - removed});
    const auto whole = json_spans::value(next);
    auto walked = whole ? json_spans::members(next, *whole) : std::nullopt;
    known = Known<TextMap>{true, next, TextMap{map, walked.has_value(), walked.value_or(QList<json_spans::Member>())}};
}

} // namespace vesk
