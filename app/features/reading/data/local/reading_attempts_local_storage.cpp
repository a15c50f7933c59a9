#include "features/reading/data/local/reading_attempts_local_storage.h"

#include "core/utils/exercise_module_progress.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QJsonArray>

namespace vesk {

ReadingAttemptsLocalStorage::ReadingAttemptsLocalStorage(
    PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences)
    : CorrectedAttemptsStoreBase(baseKey, QStringLiteral("totalQuestions"), bucket, preferences)
{
}

QList<ExerciseAttempt> ReadingAttemptsLocalStorage::getAttempts(const QString &teilId) const
{
    return attemptsNewestFirst(teilId, NonObjects::drop, Refused::fails);
}

int ReadingAttemptsLocalStorage::getLatestProgressPercent(const QString &teilId) const
{
    return latestPercent(getAttempts(teilId));
}

int ReadingAttemptsLocalStorage::getModuleProgressPercent(const QStringList &teilIds) const
{
    return averageLatestTeilProgress(teilIds, [this](const QString &id) { return getLatestProgressPercent(id); });
}

namespace {

QJsonArray rowsOf(const QList<ReadingCorrectionItem> &corrections)
{
    QJsonArray rows;
    for (const auto &item : corrections)
        rows.append(item.toJson());
    return rows;
}

} // namespace

void ReadingAttemptsLocalStorage::appendAttempt(const QString &teilId, const ExerciseAttempt &attempt,
    const QMap<QString, QString> &answers, const QList<ReadingCorrectionItem> &corrections, int correctCount,
    int totalQuestions, bool timed, std::optional<int> modelltestNumber)
{
    appendWithDetails(
        teilId, attempt, answers, rowsOf(corrections), correctCount, totalQuestions, timed, modelltestNumber);
}

QJsonObject ReadingAttemptsLocalStorage::storedForm(const ExerciseAttempt &attempt,
    const QMap<QString, QString> &answers, const QList<ReadingCorrectionItem> &corrections, int correctCount,
    int totalQuestions, bool timed, std::optional<int> modelltestNumber) const
{
    return detailedAttempt(
        attempt, answers, rowsOf(corrections), correctCount, totalQuestions, timed, modelltestNumber);
}

void ReadingAttemptsLocalStorage::replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts)
{
    replaceKeepingDetails(teilId, attempts);
}

std::optional<ReadingAttemptDetail> ReadingAttemptsLocalStorage::getAttemptDetail(
    const QString &teilId, const QString &attemptId) const
{
    const auto stored = storedAttempt(teilId, attemptId);
    if (!stored)
        return std::nullopt;
    return detailOf(*stored);
}

ReadingAttemptDetail ReadingAttemptsLocalStorage::detailOf(const QJsonObject &stored) const
{
    ReadingAttemptDetail detail;
    detail.attempt = ExerciseAttempt::fromJson(stored);
    detail.answers = textMap(stored.value(QStringLiteral("answers")));
    for (const auto &row : correctionRowsOf(stored))
        detail.corrections.append(ReadingCorrectionItem::fromJson(row));
    detail.correctCount = json::truncatedInt(stored.value(QStringLiteral("correctCount")));
    detail.totalQuestions = json::truncatedInt(stored.value(totalKey()));
    detail.timed = stored.value(QStringLiteral("timed")) == QJsonValue(true);
    detail.modelltestNumber = json::truncatedInt(stored.value(QStringLiteral("modelltestNumber")));
    return detail;
}

void ReadingAttemptsLocalStorage::clearAll()
{
    removeEntry(entryKey());
}

void ReadingAttemptsLocalStorage::clearAllBuckets(platform::PreferencesPlugin *preferences)
{
    for (const auto &bucket : PracticeStorageBucket::all())
        ReadingAttemptsLocalStorage(bucket, preferences).clearAll();
}

} // namespace vesk
