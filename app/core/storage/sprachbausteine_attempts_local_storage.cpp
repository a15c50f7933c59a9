#include "core/storage/sprachbausteine_attempts_local_storage.h"

#include "core/utils/exercise_module_progress.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QHash>
#include <QJsonArray>

namespace vesk {

namespace {
const QStringList detailKeys{QStringLiteral("answers"), QStringLiteral("corrections"), QStringLiteral("correctCount"),
    QStringLiteral("totalGaps"), QStringLiteral("timed")};
} // namespace

SprachbausteineAttemptsLocalStorage::SprachbausteineAttemptsLocalStorage(
    PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences)
    : AttemptsStoreBase(baseKey, bucket, preferences)
{
}

QList<ExerciseAttempt> SprachbausteineAttemptsLocalStorage::getAttempts(const QString &teilId) const
{
    return attemptsOf(readRaw(NonObjects::drop).value(teilId));
}

int SprachbausteineAttemptsLocalStorage::getLatestProgressPercent(const QString &teilId) const
{
    return latestPercent(getAttempts(teilId));
}

int SprachbausteineAttemptsLocalStorage::getModuleProgressPercent() const
{
    return averageLatestTeilProgress(
        {QStringLiteral("1"), QStringLiteral("2")}, [this](const QString &id) { return getLatestProgressPercent(id); });
}

void SprachbausteineAttemptsLocalStorage::appendAttempt(const QString &teilId, const ExerciseAttempt &attempt,
    const QMap<QString, QString> &answers, const QList<SprachbausteineCorrectionItem> &corrections, int correctCount,
    int totalGaps, bool timed)
{
    QJsonObject object = attempt.toJson();
    if (!answers.isEmpty())
        object.insert(QStringLiteral("answers"), objectOfTexts(answers));
    if (!corrections.isEmpty()) {
        QJsonArray rows;
        for (const auto &item : corrections)
            rows.append(item.toJson());
        object.insert(QStringLiteral("corrections"), rows);
    }
    object.insert(QStringLiteral("correctCount"), correctCount);
    object.insert(QStringLiteral("totalGaps"), totalGaps);
    if (timed)
        object.insert(QStringLiteral("timed"), true);

    auto entry = readRaw(NonObjects::drop);
    entry[teilId].append(object);
    writeRaw(entry);
}

void SprachbausteineAttemptsLocalStorage::replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts)
{
    auto entry = readRaw(NonObjects::drop);
    // The first stored object of each id, as getAttemptDetail finds it.
    QHash<QString, QJsonObject> stored;
    for (const auto &object : entry.value(teilId)) {
        const QString id = idOf(object);
        if (!id.isEmpty() && !stored.contains(id))
            stored.insert(id, object);
    }
    QList<QJsonObject> result;
    for (const auto &attempt : attempts) {
        QJsonObject object = attempt.toJson();
        if (const auto it = stored.constFind(attempt.id); it != stored.constEnd())
            fillMissing(object, *it, detailKeys);
        result.append(object);
    }
    entry.insert(teilId, result);
    writeRaw(entry);
}

std::optional<SprachbausteineAttemptDetail> SprachbausteineAttemptsLocalStorage::getAttemptDetail(
    const QString &teilId, const QString &attemptId) const
{
    const auto objects = readRaw(NonObjects::drop).value(teilId);
    for (const auto &object : objects) {
        auto attempt = ExerciseAttempt::fromJson(object);
        if (attempt.id != attemptId)
            continue;
        SprachbausteineAttemptDetail detail;
        detail.attempt = std::move(attempt);
        detail.answers = textMap(object.value(QStringLiteral("answers")));
        const auto rows = object.value(QStringLiteral("corrections"));
        if (rows.isArray()) {
            const QJsonArray array = rows.toArray();
            for (const auto &row : array) {
                if (row.isObject())
                    detail.corrections.append(SprachbausteineCorrectionItem::fromJson(row.toObject()));
            }
        }
        detail.correctCount = json::truncatedInt(object.value(QStringLiteral("correctCount")));
        detail.totalGaps = json::truncatedInt(object.value(QStringLiteral("totalGaps")));
        detail.timed = object.value(QStringLiteral("timed")) == QJsonValue(true);
        return detail;
    }
    return std::nullopt;
}

void SprachbausteineAttemptsLocalStorage::clearAll()
{
    preferences().remove(entryKey());
}

void SprachbausteineAttemptsLocalStorage::clearAllBuckets(platform::PreferencesPlugin *preferences)
{
    for (const auto &bucket : PracticeStorageBucket::all())
        SprachbausteineAttemptsLocalStorage(bucket, preferences).clearAll();
}

} // namespace vesk
