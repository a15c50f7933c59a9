#include "features/sprachbausteine/data/sprachbausteine_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/sync/pending_attempts_merge.h"
#include "core/sync/remote_submit.h"
#include "core/sync/session_attempt_mapper.h"
#include "core/utils/run_detached.h"
#include "features/sprachbausteine/domain/sprachbausteine_argument_error.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/state_error.h"
#include "shared/widgets/set_aside_attempts.h"

#include <QDebug>
#include <QJsonArray>
#include <QSet>
#include <QUrlQuery>

namespace vesk {

namespace {

const QString moduleName = QStringLiteral("sprachbausteine");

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

    SubmitOptions options;
    options.teilId = payload.teilId;
    options.localScore = payload.scorePercent;
    const QJsonObject answer = co_await postSubmitWithAttemptId(
        submitBody(payload), client(), ApiEndpoints::sprachbausteineSubmit, moduleName, queue(), options);

    const QJsonValue accepted = answer.value(QStringLiteral("attemptId"));
    ExerciseAttempt attempt;
    attempt.id = accepted.isString() && !accepted.toString().isEmpty() ? accepted.toString() : payload.id;
    attempt.date = payload.testedAt;
    attempt.score = payload.scorePercent;
    attempt.feedback = payload.remark;
    attempt.durationSeconds = payload.durationSeconds;
    attemptsStore().appendAttempt(payload.teilId, attempt, payload.answers, payload.corrections, payload.correctCount,
        payload.totalGaps, payload.timed, payload.modelltestNumber);

    if (answer.contains(QStringLiteral("score")))
        co_return SprachbausteineSubmitResult::fromJson(answer);
    co_return SprachbausteineSubmitResult{payload.scorePercent};
}

QList<ExerciseAttempt> SprachbausteineRepositoryImpl::mergedAttempts(const QString &teilId) const
{
    return withPendingQueueAttempts(attemptsStore().getAttempts(teilId), moduleName, *queue(), teilId);
}

QCoro::Task<QList<ExerciseAttempt>> SprachbausteineRepositoryImpl::getAttempts(QString teilId)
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
    runDetached(syncAttemptsFromRemote(teilId), QStringLiteral("gap-text attempts sync"), weak_from_this().lock());
    co_return merged;
}

QCoro::Task<void> SprachbausteineRepositoryImpl::syncAttemptsFromRemote(QString teilId)
{
    try {
        // An attempt stored while the request runs (a submission the server's list may predate)
        // is kept: replacing the history with the list alone would lose its answers and corrections.
        const QSet<QString> storedBefore = idsOf(attemptsStore().getAttempts(teilId));

        QUrlQuery query;
        query.addQueryItem(QStringLiteral("teilNumber"), ApiEndpoints::teilNumberQueryValue(teilId));
        const HttpResponse response = co_await client().get(ApiEndpoints::sprachbausteineSessions, query);
        if (!isEmptyBody(response.data) && !response.data.isArray())
            throw json::JsonError(QStringLiteral("Sprachbausteine sessions: the answer is not a JSON list"));
        QList<ExerciseAttempt> attempts;
        for (const auto &element : response.data.toArray()) {
            if (element.isObject())
                attempts.append(exerciseAttemptFromSessionJson(element.toObject()));
        }

        auto store = attemptsStore();
        const QSet<QString> listed = idsOf(attempts);
        for (const auto &stored : store.getAttempts(teilId)) {
            if (!storedBefore.contains(stored.id) && !listed.contains(stored.id))
                attempts.append(stored);
        }
        store.replaceAttempts(teilId, sortAttemptsNewestFirst(attempts));
    } catch (const std::exception &error) {
        qInfo().noquote() << "Sprachbausteine: the attempt history of Teil" << teilId
                          << "was not refreshed:" << error.what();
    }
}

int SprachbausteineRepositoryImpl::getLatestProgressPercent(const QString &teilId)
{
    return attemptsStore().getLatestProgressPercent(teilId);
}

std::optional<SprachbausteineAttemptDetail> SprachbausteineRepositoryImpl::getAttemptDetail(
    const QString &teilId, const QString &attemptId)
{
    return attemptsStore().getAttemptDetail(teilId, attemptId);
}

} // namespace vesk
