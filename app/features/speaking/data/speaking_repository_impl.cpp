#include "features/speaking/data/speaking_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/sync/module_attempt_history.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/pending_attempts_merge.h"
#include "core/sync/remote_submit.h"
#include "core/sync/session_attempt_mapper.h"
#include "core/utils/clock.h"
#include "core/utils/event_loop_turn.h"
#include "core/utils/run_detached.h"
#include "features/speaking/domain/mappers/speaking_evaluation_mapper.h"
#include "shared/utils/json_errors.h"
#include "shared/widgets/set_aside_attempts.h"

#include <QDebug>
#include <QJsonArray>
#include <QUrlQuery>

namespace vesk {

SpeakingRepositoryImpl::SpeakingRepositoryImpl(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue,
    AttemptsStoreFactory attemptsStore, RemoteSyncSwitch remoteSyncEnabled)
    : ModuleRepositoryInputs(client, std::move(queue), std::move(attemptsStore), std::move(remoteSyncEnabled))
{
}

QList<SpeakingExerciseType> SpeakingRepositoryImpl::withLocalProgress(QList<SpeakingExerciseType> types) const
{
    const SpeakingAttemptsLocalStorage store = attemptsStore();
    for (SpeakingExerciseType &type : types) {
        const int local = store.getLatestProgressPercent(type.id);
        if (local > 0)
            type = type.withProgress(local);
    }
    return types;
}

QCoro::Task<QList<SpeakingExerciseType>> SpeakingRepositoryImpl::getExerciseTypes()
{
    if (auto cached = m_teils.readTypes(); cached && !cached->isEmpty())
        co_return withLocalProgress(*cached);

    const HttpResponse response = co_await client().get(ApiEndpoints::speakingTeils);
    if (!response.data.isNull() && !response.data.isUndefined() && !response.data.isArray())
        throw json::JsonError(QStringLiteral("Speaking Teile: the answer is not a JSON array"));
    QList<SpeakingExerciseType> fetched;
    for (const QJsonValue &element : response.data.toArray()) {
        if (!element.isObject())
            throw json::JsonError(QStringLiteral("Speaking Teile: an element is not a JSON object"));
        fetched.append(SpeakingExerciseType::fromJson(element.toObject()));
    }
    m_teils.saveTypes(fetched);
    const auto stored = m_teils.readTypes();
    co_return withLocalProgress(stored ? *stored : fetched);
}

QList<ExerciseAttempt> SpeakingRepositoryImpl::storedAttemptsWithQueue(const QString &teilId) const
{
    return withPendingQueueAttempts(attemptsStore().getAttempts(teilId), module, *queue(), teilId);
}

QCoro::Task<QList<ExerciseAttempt>> SpeakingRepositoryImpl::getAttempts(QString teilId)
{
    {
        auto store = attemptsStore();
        offerSetAsideAttempts(store);
    }
    QList<ExerciseAttempt> attempts = storedAttemptsWithQueue(teilId);
    if (!remoteSyncEnabled())
        co_return attempts;
    if (attempts.isEmpty()) {
        co_await syncAttemptsFromRemote(teilId);
        co_return storedAttemptsWithQueue(teilId);
    }
    // The stored list is shown at once; the next read sees the server's.
    runDetached(syncAttemptsFromRemote(teilId, Spaced::yes), QStringLiteral("speaking history refresh"),
        weak_from_this().lock());
    co_return attempts;
}

QCoro::Task<> SpeakingRepositoryImpl::syncAttemptsFromRemote(QString teilId)
{
    return syncAttemptsFromRemote(std::move(teilId), Spaced::no);
}

QCoro::Task<> SpeakingRepositoryImpl::syncAttemptsFromRemote(QString teilId, Spaced spaced)
{
    try {
        bool isNumber = false;
        const int number = teilId.toInt(&isNumber);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("teilNumber"), isNumber ? QString::number(number) : teilId);
        const HttpResponse response = co_await client().get(ApiEndpoints::speakingSessions, query);
        // Answers arrive together: each list is read in a turn of its own.
        co_await nextEventLoopTurn();
        // A body that is no list (a proxy's page, an object) is a failed read, not an empty history.
        QList<ExerciseAttempt> attempts
            = attempt_history::sessionAttemptsFromBody(response.data, QStringLiteral("speaking sessions"));
        if (spaced == Spaced::yes)
            co_await attempt_history::turnToWrite();
        attempts = sortAttemptsNewestFirst(std::move(attempts));
        co_await attempt_history::writeRefreshed<SpeakingAttemptsLocalStorage>([this] { return attemptsStore(); },
            teilId, [&attempts](const QList<ExerciseAttempt> &) { return attempts; }, spaced == Spaced::yes,
            [](SpeakingAttemptsLocalStorage &, const QList<ExerciseAttempt> &) {});
    } catch (const std::exception &error) {
        // The stored history stays as it was; the next read tries again.
        qDebug().noquote() << QStringLiteral("Speaking history of Teil %1 not refreshed: %2")
                                  .arg(teilId, QString::fromUtf8(error.what()));
    }
}

QCoro::Task<std::optional<EvaluationResult>> SpeakingRepositoryImpl::evaluate(SpeakingEvaluationRequest request)
{
    const QString teilId = QString::number(request.teilNumber);
    const QJsonObject body{{QStringLiteral("teilNumber"), request.teilNumber},
        {QStringLiteral("transcript"), request.transcript}, {QStringLiteral("attemptId"), request.attemptId},
        {QStringLiteral("modelltestNumber"), request.modelltestNumber},
        {QStringLiteral("durationSeconds"), request.durationSeconds}};
    QJsonObject answer;
    if (remoteSyncEnabled()) {
        SubmitOptions options;
        options.teilId = teilId;
        options.clock = m_clock;
        answer = co_await postSubmitWithAttemptId(
            body, client(), ApiEndpoints::speakingEvaluate, module, queue(), options);
    } else {
        const HttpResponse response = co_await client().post(ApiEndpoints::speakingEvaluate, body);
        answer = response.data.toObject();
    }

    // From here on the server has the attempt: whatever its answer holds, the attempt is kept
    // and the call does not fail, so that nothing offers to send it again.
    ExerciseAttempt attempt;
    const QJsonValue acceptedId = answer.value(QStringLiteral("attemptId"));
    attempt.id = acceptedId.isString() ? acceptedId.toString() : request.attemptId;
    attempt.date = (m_clock ? *m_clock : systemClock()).nowUtc().toUTC().toString(Qt::ISODateWithMs);
    if (request.durationSeconds > 0)
        attempt.durationSeconds = request.durationSeconds;

    std::optional<EvaluationResult> result;
    try {
        result = SpeakingEvaluationMapper::fromJson(answer);
        attempt.score = result->scores.overallPercent();
        attempt.feedback = result->evaluationText;
    } catch (const json::JsonError &error) {
        qWarning().noquote() << "Speaking evaluation of" << attempt.id << "accepted but not readable:" << error.what();
    }
    // The first write after start (or after another writer) would lay out the whole history on
    // the GUI thread: that is done on a worker first.
    if (!attemptsStore().laidOutForWrite())
        co_await attemptsStore().layOutForWrite();
    attemptsStore().appendAttempt(teilId, attempt);
    co_return result;
}

} // namespace vesk
