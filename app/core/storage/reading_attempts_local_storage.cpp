#include "core/storage/reading_attempts_local_storage.h"

#include "core/utils/exercise_module_progress.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QHash>
#include <QJsonArray>

namespace vesk {

namespace {
const QStringList detailKeys{QStringLiteral("answers"), QStringLiteral("corrections"), QStringLiteral("correctCount"),
    QStringLiteral("totalQuestions"), QStringLiteral("timed")};
} // namespace

ReadingAttemptsLocalStorage::ReadingAttemptsLocalStorage(
    PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences)
    : AttemptsStoreBase(baseKey, bucket, preferences)
{
}

QList<ExerciseAttempt> ReadingAttemptsLocalStorage::getAttempts(const QString &teilId) const
{
    return attemptsOf(readRaw(NonObjects::drop).value(teilId));
}

int ReadingAttemptsLocalStorage::getLatestProgressPercent(const QString &teilId) const
{
    return latestPercent(getAttempts(teilId));
}

int ReadingAttemptsLocalStorage::getModuleProgressPercent(const QStringList &teilIds) const
{
    return averageLatestTeilProgress(teilIds, [this](const QString &id) { return getLatestProgressPercent(id); });
}

void ReadingAttemptsLocalStorage::appendAttempt(const QString &teilId, const ExerciseAttempt &attempt,
    const QMap<QString, QString> &answers, const QList<ReadingCorrectionItem> &corrections, int correctCount,
    int totalQuestions, bool timed)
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
    object.insert(QStringLiteral("totalQuestions"), totalQuestions);
    if (timed)
        object.insert(QStringLiteral("timed"), true);

    auto entry = readRaw(NonObjects::drop);
    entry[teilId].append(object);
    writeRaw(entry);
}

void ReadingAttemptsLocalStorage::replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts)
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

std::optional<ReadingAttemptDetail> ReadingAttemptsLocalStorage::getAttemptDetail(
    const QString &teilId, const QString &attemptId) const
{
    const auto objects = readRaw(NonObjects::drop).value(teilId);
    for (const auto &object : objects) {
        auto attempt = ExerciseAttempt::fromJson(object);
        if (attempt.id != attemptId)
            continue;
        ReadingAttemptDetail detail;
        detail.attempt = std::move(attempt);
        detail.answers = textMap(object.value(QStringLiteral("answers")));
        const auto rows = object.value(QStringLiteral("corrections"));
        if (rows.isArray()) {
            const QJsonArray array = rows.toArray();
            for (const auto &row : array) {
                if (row.isObject())
                    detail.corrections.append(ReadingCorrectionItem::fromJson(row.toObject()));
            }
        }
        detail.correctCount = json::truncatedInt(object.value(QStringLiteral("correctCount")));
        detail.totalQuestions = json::truncatedInt(object.value(QStringLiteral("totalQuestions")));
        detail.timed = object.value(QStringLiteral("timed")) == QJsonValue(true);
        return detail;
    }
    return std::nullopt;
}

void ReadingAttemptsLocalStorage::clearAll()
{
    preferences().remove(entryKey());
}

void ReadingAttemptsLocalStorage::clearAllBuckets(platform::PreferencesPlugin *preferences)
{
    for (const auto &bucket : PracticeStorageBucket::all())
        ReadingAttemptsLocalStorage(bucket, preferences).clearAll();
}

} // namespace vesk
