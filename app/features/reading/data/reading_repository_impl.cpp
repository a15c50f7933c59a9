#include "features/reading/data/reading_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/sync/queued_attempt_record.h"
#include "core/sync/remote_submit.h"
#include "features/reading/utils/reading_exercise_types_mapper.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/state_error.h"
#include "shared/widgets/set_aside_attempts.h"

#include <QDebug>
#include <QJsonArray>
#include <QUrlQuery>

#include <algorithm>

namespace vesk {

namespace {

bool isEmptyBody(const QJsonValue &data)
{
    return data.isNull() || data.isUndefined() || (data.isString() && data.toString().isEmpty());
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
    // The history is read off the GUI thread first where it was not read yet: megabytes to parse.
    co_await attemptsStore().decodeAhead();
    QMap<QString, int> progress;
    for (const auto &slot : payload.teile)
        progress.insert(slot.id, getLatestProgressPercent(slot.id));
    co_return exerciseTypesFromPayload(payload, progress);
}

int ReadingRepositoryImpl::getLatestProgressPercent(const QString &teilId)
{
    return std::clamp(attemptsStore().getLatestProgressPercent(teilId), 0, 100);
}

QCoro::Task<QList<ExerciseAttempt>> ReadingRepositoryImpl::getAttempts(QString teilId)
{
    {
        auto store = attemptsStore();
        offerSetAsideAttempts(store);
    }
    return m_history.read(std::move(teilId), weak_from_this().lock());
}

QCoro::Task<void> ReadingRepositoryImpl::syncAttemptsFromRemote(QString teilId)
{
    return m_history.refresh(std::move(teilId));
}

std::optional<ReadingAttemptDetail> ReadingRepositoryImpl::getAttemptDetail(
    const QString &teilId, const QString &attemptId)
{
    const ReadingAttemptsLocalStorage store = attemptsStore();
    if (auto stored = store.getAttemptDetail(teilId, attemptId))
        return stored;
    return queuedAttemptDetail(*queue(), store, module, teilId, attemptId);
}

QCoro::Task<ReadingSubmitResult> ReadingRepositoryImpl::submitLesenAttempt(ReadingLesenSubmitPayload payload)
{
    ExerciseAttempt attempt;
    attempt.id = payload.id;
    attempt.date = payload.testedAt;
    attempt.score = payload.scorePercent;
    attempt.feedback = payload.remark;
    attempt.durationSeconds = payload.durationSeconds;
    const QMap<QString, QString> answers = payload.answers.toMap();
    const std::optional<int> modelltest
        = payload.modelltestNumber > 0 ? std::optional<int>(payload.modelltestNumber) : std::nullopt;

    SubmitOptions options;
    options.teilId = payload.teilId;
    options.localScore = payload.scorePercent;
    // Should the submission wait in the queue, it is stored as below, in the bucket it was made
    // in, once the queue delivers it.
    const ReadingAttemptsLocalStorage madeIn = attemptsStore();
    options.localRecord = queuedAttemptRecordJson(madeIn.bucket(),
        madeIn.storedForm(attempt, answers, payload.corrections, payload.correctCount, payload.totalQuestions,
            payload.timed, modelltest));
    const QJsonObject answer = co_await postSubmitWithAttemptId(
        submitBody(payload), client(), ApiEndpoints::readingSubmit, module, queue(), options);

    const QJsonValue accepted = answer.value(QStringLiteral("attemptId"));
    if (accepted.isString() && !accepted.toString().isEmpty())
        attempt.id = accepted.toString();
    attemptsStore().appendAttempt(payload.teilId, attempt, answers, payload.corrections, payload.correctCount,
        payload.totalQuestions, payload.timed, modelltest);

    if (answer.contains(QStringLiteral("score")))
        co_return ReadingSubmitResult::fromJson(answer);
    co_return ReadingSubmitResult{payload.scorePercent};
}

} // namespace vesk
