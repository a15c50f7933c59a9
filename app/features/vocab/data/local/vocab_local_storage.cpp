#include "features/vocab/data/local/vocab_local_storage.h"

#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QJsonArray>

#include <exception>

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

QList<ExerciseAttempt> VocabLocalStorage::readQuizAttempts() const
{
    const auto value = store_json::decode(m_preferences.get().getString(quizAttemptsKey));
    if (!value || !value->isArray())
        return {};
    QList<ExerciseAttempt> attempts;
    try {
        const QJsonArray array = value->toArray();
        for (const auto &element : array) {
            if (element.isObject())
                attempts.append(ExerciseAttempt::fromJson(element.toObject()));
        }
    } catch (const std::exception &) {
        return {};
    }
    return attempts;
}

ExerciseAttempt VocabLocalStorage::appendQuizAttempt(const ExerciseAttempt &attempt)
{
    QList<ExerciseAttempt> attempts = readQuizAttempts();
    attempts.prepend(attempt);
    m_preferences.get().setString(quizAttemptsKey, store_json::encode(json::arrayOf(attempts)));
    return attempt;
}

void VocabLocalStorage::clearAll()
{
    auto &preferences = m_preferences.get();
    preferences.remove(weekKey);
    preferences.remove(progressKey);
    preferences.remove(pendingKey);
    preferences.remove(quizAttemptsKey);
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
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), it.value());
    m_preferences.get().setString(key, store_json::encode(object));
}

} // namespace vesk
