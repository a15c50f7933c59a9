#include "features/listening/data/local/listening_attempts_local_storage.h"

#include "core/utils/exercise_module_progress.h"
#include "shared/utils/json_values.h"
#include "vesk/platform/preferences.h"

#include <QHash>

#include <algorithm>

namespace vesk {

namespace {
const QStringList detailKeys{QStringLiteral("answers"), QStringLiteral("answerKey"), QStringLiteral("correctCount"),
    QStringLiteral("totalQuestions"), QStringLiteral("timed"), QStringLiteral("modelltestNumber")};

bool isNonEmptyObject(const QJsonValue &value)
{
    return value.isObject() && !value.toObject().isEmpty();
}
} // namespace

ListeningAttemptsLocalStorage::ListeningAttemptsLocalStorage(
    PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences)
    : AttemptsStoreBase(baseKey, bucket, preferences, detailKeys)
{
}

QList<ExerciseAttempt> ListeningAttemptsLocalStorage::getAttempts(const QString &teilId) const
{
    return attemptsNewestFirst(teilId, NonObjects::asEmptyObject, Refused::fails);
}

int ListeningAttemptsLocalStorage::getLatestProgressPercent(const QString &teilId) const
{
    return latestPercent(getAttempts(teilId));
}

int ListeningAttemptsLocalStorage::getModuleProgressPercent(const QStringList &teilIds) const
{
    return averageLatestTeilProgress(teilIds, [this](const QString &id) { return getLatestProgressPercent(id); });
}

void ListeningAttemptsLocalStorage::upsertAttempt(const QString &teilId, const ExerciseAttempt &attempt,
    const QMap<QString, QString> &answers, const QMap<QString, QString> &answerKey, int correctCount,
    int totalQuestions, bool timed, std::optional<int> modelltestNumber)
{
    auto entry = readRaw(NonObjects::asEmptyObject);
    QList<QJsonObject> objects = entry.value(teilId);

    QJsonObject object = attempt.toJson();
    if (!answers.isEmpty())
        object.insert(QStringLiteral("answers"), objectOfTexts(answers));
    if (!answerKey.isEmpty())
        object.insert(QStringLiteral("answerKey"), objectOfTexts(answerKey));
    object.insert(QStringLiteral("correctCount"), correctCount);
    object.insert(QStringLiteral("totalQuestions"), totalQuestions);
    if (timed)
        object.insert(QStringLiteral("timed"), true);
    if (modelltestNumber)
        object.insert(QStringLiteral("modelltestNumber"), *modelltestNumber);

    const auto found = std::find_if(
        objects.begin(), objects.end(), [&](const QJsonObject &stored) { return idOf(stored) == attempt.id; });
    if (found == objects.end()) {
        objects.append(object);
    } else {
        fillMissing(object, *found, detailKeys);
        *found = object;
    }
    entry.insert(teilId, objects);
    writeRaw(entry);
}

void ListeningAttemptsLocalStorage::replaceAttempts(const QString &teilId, const QList<ExerciseAttempt> &attempts)
{
    writeRaw(replacedEntry(teilId, attempts));
}

AttemptsStoreBase::PreparedWrite ListeningAttemptsLocalStorage::prepareReplace(
    const QString &teilId, const QList<ExerciseAttempt> &attempts) const
{
    return prepareWrite(replacedEntry(teilId, attempts), Keeps::objects);
}

AttemptsStoreBase::RawEntry ListeningAttemptsLocalStorage::replacedEntry(
    const QString &teilId, const QList<ExerciseAttempt> &attempts) const
{
    auto entry = readRaw(NonObjects::asEmptyObject);

    // Stored objects by id, in first-seen order; a later duplicate's value wins.
    QStringList order;
    QHash<QString, QJsonObject> stored;
    for (const auto &object : entry.value(teilId)) {
        const QString id = idOf(object);
        if (id.isEmpty())
            continue;
        if (!stored.contains(id))
            order.append(id);
        stored.insert(id, object);
    }

    QList<QJsonObject> result;
    for (const auto &attempt : attempts) {
        if (const auto it = stored.constFind(attempt.id); it != stored.constEnd()) {
            result.append(withStoredDetails(attempt, *it, detailKeys));
            stored.erase(it);
        } else {
            result.append(attempt.toJson());
        }
    }
    for (const auto &id : std::as_const(order)) {
        const auto it = stored.constFind(id);
        if (it == stored.constEnd())
            continue;
        if (isNonEmptyObject(it->value(QStringLiteral("answers")))
            && isNonEmptyObject(it->value(QStringLiteral("answerKey"))))
            result.append(*it);
    }
    entry.insert(teilId, result);
    return entry;
}

std::optional<ListeningAttemptDetail> ListeningAttemptsLocalStorage::getAttemptDetail(
    const QString &teilId, const QString &attemptId) const
{
    const auto objects = readRaw(teilId, NonObjects::asEmptyObject);
    for (const auto &object : objects) {
        auto attempt = ExerciseAttempt::fromJson(object);
        if (attempt.id != attemptId)
            continue;
        ListeningAttemptDetail detail;
        detail.attempt = std::move(attempt);
        detail.answers = textMap(object.value(QStringLiteral("answers")));
        detail.answerKey = textMap(object.value(QStringLiteral("answerKey")));
        detail.correctCount = json::truncatedInt(object.value(QStringLiteral("correctCount")));
        detail.totalQuestions = json::truncatedInt(object.value(QStringLiteral("totalQuestions")));
        detail.timed = object.value(QStringLiteral("timed")) == QJsonValue(true);
        detail.modelltestNumber = json::truncatedInt(object.value(QStringLiteral("modelltestNumber")));
        return detail;
    }
    return std::nullopt;
}

void ListeningAttemptsLocalStorage::clearAll()
{
    removeEntry(entryKey());
}

void ListeningAttemptsLocalStorage::clearAllBuckets(platform::PreferencesPlugin *preferences)
{
    for (const auto &bucket : PracticeStorageBucket::all())
        ListeningAttemptsLocalStorage(bucket, preferences).clearAll();
}

} // namespace vesk
