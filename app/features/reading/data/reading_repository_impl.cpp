#include "features/reading/data/reading_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/sync/pending_attempts_merge.h"
#include "core/sync/remote_submit.h"
#include "core/sync/session_attempt_mapper.h"
#include "core/utils/run_detached.h"
#include "features/reading/utils/reading_exercise_types_mapper.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/state_error.h"
#include "shared/widgets/set_aside_attempts.h"

#include <QDebug>
#include <QJsonArray>
#include <QSet>
#include <QUrlQuery>

#include <algorithm>

namespace vesk {

namespace {

const QString moduleName = QStringLiteral("reading");

bool isEmptyBody(const QJsonValue &data)
{
    return data.isNull() || data.isUndefined() || (data.isString() && data.toString().isEmpty());
}

QSet<QString> idsOf(const QList<ExerciseAttempt> &attempts)
{
    QSet<QString> ids;
    for (const auto &attempt : attempts)
        ids.insert(attempt.id);
    return ids;
}

} // namespace

QJsonObject ReadingRepositoryImpl::submitBody(const ReadingLesenSubmitPayload &payload)
{
    // QJsonObject sorts its keys; the order only matters to readers of the request log.
    QJsonObject body{
        {QStringLiteral("id"), payload.id},
        {QStringLiteral("exercise_type_id"), payload.exerciseTypeId},
        {QStringLiteral("teil_id"), payload.teilId},
        {QStringLiteral("score_percent"), payload.scorePercent},
        {QStringLiteral("remark"), payload.remark},
        {QStringLiteral("tested_at"), payload.testedAt},
        {QStringLiteral("answers"), payload.answers.toJson()},
        {QStringLiteral("attemptId"), payload.id},
        {QStringLiteral("durationSeconds"), payload.durationSeconds},
    };
    if (payload.modelltestNumber > 0)
        body.insert(QStringLiteral("modelltestNumber"), payload.modelltestNumber);
    return body;
}

QCoro::Task<ReadingExercisePayload> ReadingRepositoryImpl::getExercise(int modelltestNumber)
{
    if (auto stored = m_exercises.readPayload(modelltestNumber))
        co_return *stored;

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("modelltest"), QString::number(modelltestNumber));
    const HttpResponse response = co_await client().get(ApiEndpoints::readingExercise, query);
    if (isEmptyBody(response.data))
        throw StateError(QStringLiteral("Reading exercise: empty response body"));
    if (!response.data.isObject())
        throw json::JsonError(QStringLiteral("Reading exercise: the answer is not a JSON object"));
    const ReadingExercisePayload payload = parseReadingExercisePayload(response.data.toObject());
    m_exercises.savePayload(payload, modelltestNumber);
    co_return payload;
}

QCoro::Task<ReadingExerciseTypesResult> ReadingRepositoryImpl::getExerciseTypes()
{
    const ReadingExercisePayload payload = co_await getExercise(1);
    QMap<QString, int> progress;
    for (const auto &slot : payload.teile)
        progress.insert(slot.id, getLatestProgressPercent(slot.id));
    co_return exerciseTypesFromPayload(payload, progress);
}

int ReadingRepositoryImpl::getLatestProgressPercent(const QString &teilId)
{
    return std::clamp(attemptsStore().getLatestProgressPercent(teilId), 0, 100);
}

QList<ExerciseAttempt> ReadingRepositoryImpl::mergedAttempts(const QString &teilId) const
{
    return withPendingQueueAttempts(attemptsStore().getAttempts(teilId), moduleName, *queue(), teilId);
}

QCoro::Task<QList<ExerciseAttempt>> ReadingRepositoryImpl::getAttempts(QString teilId)
{
    {
        auto store = attemptsStore();
        offerSetAsideAttempts(store);
    }
    const QList<ExerciseAttempt> merged = mergedAttempts(teilId);
    if (!remoteSyncEnabled())
        co_return merged;
    if (merged.isEmpty()) {
        co_await syncAttemptsFromRemote(teilId);
        co_return mergedAttempts(teilId);
    }
    // The repository outlives the refresh even when the session ends meanwhile.
    runDetached(syncAttemptsFromRemote(teilId), QStringLiteral("reading attempts sync"), weak_from_this().lock());
    co_return merged;
}

QCoro::Task<void> ReadingRepositoryImpl::syncAttemptsFromRemote(QString teilId)
{
    try {
        // An attempt stored while the request runs (a submission the server's list may predate)
        // is kept: replacing the history with the list alone would lose its answers and rows.
        const QSet<QString> storedBefore = idsOf(attemptsStore().getAttempts(teilId));

        QUrlQuery query;
        query.addQueryItem(QStringLiteral("teilNumber"), ApiEndpoints::teilNumberQueryValue(teilId));
        const HttpResponse response = co_await client().get(ApiEndpoints::readingSessions, query);
        if (!isEmptyBody(response.data) && !response.data.isArray())
            throw json::JsonError(QStringLiteral("Reading sessions: the answer is not a JSON list"));
        QList<ExerciseAttempt> attempts;
        for (const auto &element : response.data.toArray()) {
            if (element.isObject())
                attempts.append(exerciseAttemptFromSessionJson(element.toObject()));
        }

        ReadingAttemptsLocalStorage store = attemptsStore();
        const QSet<QString> listed = idsOf(attempts);
        for (const auto &stored : store.getAttempts(teilId)) {
            if (!storedBefore.contains(stored.id) && !listed.contains(stored.id))
                attempts.append(stored);
        }
        store.replaceAttempts(teilId, sortAttemptsNewestFirst(attempts));
    } catch (const std::exception &error) {
        qInfo().noquote() << "Reading: the attempt history of Teil" << teilId << "was not refreshed:" << error.what();
    }
}

std::optional<ReadingAttemptDetail> ReadingRepositoryImpl::getAttemptDetail(
    const QString &teilId, const QString &attemptId)
{
    return attemptsStore().getAttemptDetail(teilId, attemptId);
}

QCoro::Task<ReadingSubmitResult> ReadingRepositoryImpl::submitLesenAttempt(ReadingLesenSubmitPayload payload)
{
    SubmitOptions options;
    options.teilId = payload.teilId;
    options.localScore = payload.scorePercent;
    const QJsonObject answer = co_await postSubmitWithAttemptId(
        submitBody(payload), client(), ApiEndpoints::readingSubmit, moduleName, queue(), options);

    const QJsonValue accepted = answer.value(QStringLiteral("attemptId"));
    ExerciseAttempt attempt;
    attempt.id = accepted.isString() && !accepted.toString().isEmpty() ? accepted.toString() : payload.id;
    attempt.date = payload.testedAt;
    attempt.score = payload.scorePercent;
    attempt.feedback = payload.remark;
    attempt.durationSeconds = payload.durationSeconds;
    attemptsStore().appendAttempt(payload.teilId, attempt, payload.answers.toMap(), payload.corrections,
        payload.correctCount, payload.totalQuestions, payload.timed,
        payload.modelltestNumber > 0 ? std::optional<int>(payload.modelltestNumber) : std::nullopt);

    if (answer.contains(QStringLiteral("score")))
        co_return ReadingSubmitResult::fromJson(answer);
    co_return ReadingSubmitResult{payload.scorePercent};
}

} // namespace vesk
