#include "core/storage/attempts_store_base.h"

#include "core/storage/local_store_support.h"
#include "core/sync/session_attempt_mapper.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QJsonArray>

#include <algorithm>

namespace vesk {

namespace {

std::optional<QJsonObject> decodeObject(const std::optional<QString> &text)
{
    const auto value = store_json::decode(text);
    if (!value || !value->isObject())
        return std::nullopt;
    return value->toObject();
}

} // namespace

AttemptsStoreBase::AttemptsStoreBase(
    QString baseKey, PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences)
    : m_baseKey(std::move(baseKey))
    , m_bucket(bucket)
    , m_preferences(preferences)
{
}

platform::PreferencesPlugin &AttemptsStoreBase::preferences() const
{
    return m_preferences.get();
}

AttemptsStoreBase::RawEntry AttemptsStoreBase::readRaw(const QString &key, NonObjects nonObjects) const
{
    RawEntry entry;
    const auto object = decodeObject(preferences().getString(key));
    if (!object)
        return entry;
    for (auto it = object->begin(); it != object->end(); ++it) {
        if (!it.value().isArray())
            continue;
        QList<QJsonObject> objects;
        const QJsonArray array = it.value().toArray();
        for (const auto &element : array) {
            if (element.isObject())
                objects.append(element.toObject());
            else if (nonObjects == NonObjects::asEmptyObject)
                objects.append(QJsonObject());
        }
        entry.insert(it.key(), objects);
    }
    return entry;
}

void AttemptsStoreBase::writeRaw(const QString &key, const RawEntry &entry)
{
    QJsonObject object;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        QJsonArray array;
        for (const auto &attempt : it.value())
            array.append(attempt);
        object.insert(it.key(), array);
    }
    preferences().setString(key, store_json::encode(object));
}

QMap<QString, QList<ExerciseAttempt>> AttemptsStoreBase::readTyped() const
{
    QMap<QString, QList<ExerciseAttempt>> entry;
    const auto object = decodeObject(preferences().getString(entryKey()));
    if (!object)
        return entry;
    try {
        for (auto it = object->begin(); it != object->end(); ++it) {
            if (!it.value().isArray())
                return {};
            QList<ExerciseAttempt> attempts;
            const QJsonArray array = it.value().toArray();
            for (const auto &element : array) {
                if (!element.isObject())
                    return {};
                attempts.append(ExerciseAttempt::fromJson(element.toObject()));
            }
            entry.insert(it.key(), attempts);
        }
    } catch (const json::JsonError &) {
        return {};
    }
    return entry;
}

void AttemptsStoreBase::writeTyped(const QMap<QString, QList<ExerciseAttempt>> &entry)
{
    RawEntry raw;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        QList<QJsonObject> objects;
        for (const auto &attempt : it.value())
            objects.append(attempt.toJson());
        raw.insert(it.key(), objects);
    }
    writeRaw(raw);
}

QList<ExerciseAttempt> AttemptsStoreBase::attemptsOf(const QList<QJsonObject> &objects)
{
    QList<ExerciseAttempt> attempts;
    attempts.reserve(objects.size());
    for (const auto &object : objects)
        attempts.append(ExerciseAttempt::fromJson(object));
    return sortAttemptsNewestFirst(std::move(attempts));
}

QList<ExerciseAttempt> AttemptsStoreBase::sortAttempts(QList<ExerciseAttempt> attempts)
{
    return sortAttemptsNewestFirst(std::move(attempts));
}

int AttemptsStoreBase::latestPercent(const QList<ExerciseAttempt> &newestFirst)
{
    return newestFirst.isEmpty() ? 0 : std::clamp(newestFirst.constFirst().score, 0, 100);
}

QString AttemptsStoreBase::idOf(const QJsonObject &object)
{
    const auto id = object.value(QStringLiteral("id"));
    return id.isUndefined() || id.isNull() ? QString() : json::textOf(id);
}

QMap<QString, QString> AttemptsStoreBase::textMap(const QJsonValue &value)
{
    QMap<QString, QString> map;
    if (!value.isObject())
        return map;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), json::textOf(it.value()));
    return map;
}

QJsonObject AttemptsStoreBase::objectOfTexts(const QMap<QString, QString> &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

void AttemptsStoreBase::fillMissing(QJsonObject &into, const QJsonObject &from, const QStringList &keys)
{
    for (const auto &key : keys) {
        const auto current = into.value(key);
        if (!current.isUndefined() && !current.isNull())
            continue;
        const auto stored = from.value(key);
        if (!stored.isUndefined())
            into.insert(key, stored);
    }
}

} // namespace vesk
