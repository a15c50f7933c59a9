#include "features/vocab/data/local/vocab_local_storage.h"

#include "core/storage/ordered_json_object.h"
#include "core/storage/record_layouts.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

namespace vesk {

VocabLocalStorage::VocabLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<VocabWeekCache> VocabLocalStorage::readWeek() const
{
    const auto value = store_json::decode(m_preferences.get().getString(weekKey));
    if (!value || !value->isObject())
        return std::nullopt;
    return VocabWeekCache::fromJson(value->toObject());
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
    auto progress = readProgress();
    progress.insert(entryId, statusId);
    writeTextMap(progressKey, progress);
}

QMap<QString, QString> VocabLocalStorage::readPending() const
{
    return readTextMap(pendingKey);
}

void VocabLocalStorage::setPending(const QString &entryId, const QString &statusId)
{
    auto pending = readPending();
    pending.insert(entryId, statusId);
    writeTextMap(pendingKey, pending);
}

void VocabLocalStorage::removePending(const QString &entryId, const QString &statusId)
{
    auto pending = readPending();
    const auto it = pending.constFind(entryId);
    if (it == pending.constEnd() || it.value() != statusId)
        return;
    pending.remove(entryId);
    writeTextMap(pendingKey, pending);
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
    QMap<QString, QString> map;
    const auto value = store_json::decode(m_preferences.get().getString(key));
    if (!value || !value->isObject())
        return map;
    const QJsonObject object = value->toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), json::textOf(it.value()));
    return map;
}

void VocabLocalStorage::writeTextMap(const QString &key, const QMap<QString, QString> &map)
{
    // Stored text that read as no map at all goes aside first: the write below replaces it.
    auto &preferences = m_preferences.get();
    if (const auto text = preferences.getString(key); text && !text->isEmpty()) {
        if (const auto value = store_json::decode(text); !value || !value->isObject())
            store_json::setAside(preferences, key, *text);
    }
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), it.value());
    m_preferences.get().setString(key, store_json::encode(object));
}

} // namespace vesk
