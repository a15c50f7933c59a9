#include "features/sprachbausteine/data/local/sprachbausteine_attempts_local_storage.h"

#include "core/utils/exercise_module_progress.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QJsonArray>

namespace vesk {

SprachbausteineAttemptsLocalStorage::SprachbausteineAttemptsLocalStorage(
    PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences)
    : CorrectedAttemptsStoreBase(baseKey, QStringLiteral("totalGaps"), bucket, preferences)
{
}

QList<ExerciseAttempt> SprachbausteineAttemptsLocalStorage::getAttempts(const QString &teilId) const
{
    return attemptsNewestFirst(teilId, NonObjects::drop, Refused::fails);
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

namespace {

QJsonArray rowsOf(const QList<SprachbausteineCorrectionItem> &corrections)
{
    QJsonArray rows;
    for (const auto &item : corrections)
        rows.append(item.toJson());
    return rows;
}

} // namespace

void SprachbausteineAttemptsLocalStorage::appendAttempt(const QString &teilId, const ExerciseAttempt &attempt,
    const QMap<QString, QString> &answers, const QList<SprachbausteineCorrectionItem> &corrections, int correctCount,
    int totalGaps, bool timed, std::optional<int> modelltestNumber)
{
    appendWithDetails(teilId, attempt, answers, rowsOf(corrections), correctCount, totalGaps, timed, modelltestNumber);
}

QJsonObject SprachbausteineAttemptsLocalStorage::storedForm(const ExerciseAttempt &attempt,
    const QMap<QString, QString> &answers, const QList<SprachbausteineCorrectionItem> &corrections, int correctCount,
    int totalGaps, bool timed, std::optional<int> modelltestNumber) const
{
    return detailedAttempt(attempt, answers, rowsOf(corrections), correctCount, totalGaps, timed, modelltestNumber);
}

void SprachbausteineAttemptsLocalStorage::replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts)
{
    replaceKeepingDetails(teilId, attempts);
}

std::optional<SprachbausteineAttemptDetail> SprachbausteineAttemptsLocalStorage::getAttemptDetail(
    const QString &teilId, const QString &attemptId) const
{
    const auto stored = storedAttempt(teilId, attemptId);
    if (!stored)
        return std::nullopt;
    return detailOf(*stored);
}

SprachbausteineAttemptDetail SprachbausteineAttemptsLocalStorage::detailOf(const QJsonObject &stored) const
{
    SprachbausteineAttemptDetail detail;
    detail.attempt = ExerciseAttempt::fromJson(stored);
    detail.answers = textMap(stored.value(QStringLiteral("answers")));
    for (const auto &row : correctionRowsOf(stored))
        detail.corrections.append(SprachbausteineCorrectionItem::fromJson(row));
    detail.correctCount = json::truncatedInt(stored.value(QStringLiteral("correctCount")));
    detail.totalGaps = json::truncatedInt(stored.value(totalKey()));
    detail.timed = stored.value(QStringLiteral("timed")) == QJsonValue(true);
    detail.modelltestNumber = json::truncatedInt(stored.value(QStringLiteral("modelltestNumber")));
    return detail;
}

void SprachbausteineAttemptsLocalStorage::clearAll()
{
    removeEntry(entryKey());
}

void SprachbausteineAttemptsLocalStorage::clearAllBuckets(platform::PreferencesPlugin *preferences)
{
    for (const auto &bucket : PracticeStorageBucket::all())
        SprachbausteineAttemptsLocalStorage(bucket, preferences).clearAll();
}

} // namespace vesk
