#include "features/sprachbausteine/data/sprachbausteine_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/sync/queued_attempt_record.h"
#include "core/sync/remote_submit.h"
#include "features/sprachbausteine/domain/sprachbausteine_argument_error.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/state_error.h"
#include "shared/widgets/set_aside_attempts.h"

#include <QDebug>
#include <QJsonArray>
#include <QUrlQuery>

namespace vesk {

namespace {

bool isEmptyBody(const QJsonValue &data)
{
    return data.isNull() || data.isUndefined() || (data.isString() && data.toString().isEmpty());
}

} // namespace

QJsonObject SprachbausteineRepositoryImpl::submitBody(const SprachbausteineSubmitPayload &payload)
{
    QJsonObject answers;
    for (auto it = payload.answers.cbegin(); it != payload.answers.cend(); ++it)
        answers.insert(it.key(), it.value());
    return QJsonObject{
        {QStringLiteral("modelltestNumber"), payload.modelltestNumber},
        {QStringLiteral("teil_id"), payload.teilId},
        {QStringLiteral("answers"), answers},
        {QStringLiteral("contentRevision"), payload.contentRevision.value_or(QString())},
        {QStringLiteral("attemptId"), payload.id},
        {QStringLiteral("durationSeconds"), payload.durationSeconds},
    };
}

QCoro::Task<SprachbausteineExercisePayload> SprachbausteineRepositoryImpl::getExercise(int modelltestNumber)
{
    if (auto stored = m_exercises.readPayload(modelltestNumber))
        co_return *stored;

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("modelltest"), QString::number(modelltestNumber));
    const HttpResponse response = co_await client().get(ApiEndpoints::sprachbausteineExercise, query);
    if (isEmptyBody(response.data))
        throw StateError(QStringLiteral("Sprachbausteine exercise: empty response body"));
    if (!response.data.isObject())
        throw json::JsonError(QStringLiteral("Sprachbausteine exercise: the answer is not a JSON object"));
    const SprachbausteineExercisePayload payload = SprachbausteineExercisePayload::fromJson(response.data.toObject());
    m_exercises.savePayload(payload, modelltestNumber);
    co_return payload;
}

QCoro::Task<SprachbausteineSubmitResult> SprachbausteineRepositoryImpl::submitAttempt(
    SprachbausteineSubmitPayload payload)
{
    if (payload.modelltestNumber < 1) {
        throw SprachbausteineArgumentError(QStringLiteral("modelltestNumber"),
            QStringLiteral("Remote Sprachbausteine submit requires modelltestNumber >= 1"), payload.modelltestNumber);
    }
    if (payload.contentRevision.value_or(QString()).isEmpty()) {
        throw SprachbausteineArgumentError(QStringLiteral("contentRevision"),
            QStringLiteral("Remote Sprachbausteine submit requires contentRevision"));
    }

    ExerciseAttempt attempt;
    attempt.id = payload.id;
    attempt.date = payload.testedAt;
    attempt.score = payload.scorePercent;
    attempt.feedback = payload.remark;
    attempt.durationSeconds = payload.durationSeconds;

    SubmitOptions options;
    options.teilId = payload.teilId;
    options.localScore = payload.scorePercent;
    // Should the submission wait in the queue, it is stored as below, in the bucket it was made
    // in, once the queue delivers it.
    const SprachbausteineAttemptsLocalStorage madeIn = attemptsStore();
    options.localRecord = queuedAttemptRecordJson(madeIn.bucket(),
        madeIn.storedForm(attempt, payload.answers, payload.corrections, payload.correctCount, payload.totalGaps,
            payload.timed, payload.modelltestNumber));
    const QJsonObject answer = co_await postSubmitWithAttemptId(
        submitBody(payload), client(), ApiEndpoints::sprachbausteineSubmit, module, queue(), options);

    const QJsonValue accepted = answer.value(QStringLiteral("attemptId"));
    if (accepted.isString() && !accepted.toString().isEmpty())
        attempt.id = accepted.toString();
    attemptsStore().appendAttempt(payload.teilId, attempt, payload.answers, payload.corrections, payload.correctCount,
        payload.totalGaps, payload.timed, payload.modelltestNumber);

    if (answer.contains(QStringLiteral("score")))
        co_return SprachbausteineSubmitResult::fromJson(answer);
    co_return SprachbausteineSubmitResult{payload.scorePercent};
}

QCoro::Task<QList<ExerciseAttempt>> SprachbausteineRepositoryImpl::getAttempts(QString teilId)
{
    {
        auto store = attemptsStore();
        offerSetAsideAttempts(store);
    }
    return m_history.read(std::move(teilId), weak_from_this().lock());
}

QCoro::Task<void> SprachbausteineRepositoryImpl::syncAttemptsFromRemote(QString teilId)
{
    return m_history.refresh(std::move(teilId));
}

int SprachbausteineRepositoryImpl::getLatestProgressPercent(const QString &teilId)
{
    return attemptsStore().getLatestProgressPercent(teilId);
}

std::optional<SprachbausteineAttemptDetail> SprachbausteineRepositoryImpl::getAttemptDetail(
    const QString &teilId, const QString &attemptId)
{
    const SprachbausteineAttemptsLocalStorage store = attemptsStore();
    if (auto stored = store.getAttemptDetail(teilId, attemptId))
        return stored;
    return queuedAttemptDetail(*queue(), store, module, teilId, attemptId);
}

} // namespace vesk
