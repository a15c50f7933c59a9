#include "features/writing/data/writing_repository_impl.h"

#include "core/errors/app_error.h"
#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/remote_submit.h"
#include "core/sync/session_attempt_mapper.h"
#include "features/writing/domain/mappers/writing_correction_payload_mapper.h"
#include "features/writing/domain/mappers/writing_exercise_payload_mapper.h"
#include "features/writing/domain/mappers/writing_exercise_types_mapper.h"
#include "shared/widgets/set_aside_attempts.h"

#include <QDebug>
#include <QUrlQuery>

#include <algorithm>

namespace vesk {

namespace {

QList<QJsonObject> objectsOf(const QJsonValue &data)
{
    QList<QJsonObject> objects;
    for (const QJsonValue &element : data.toArray()) {
        if (element.isObject()) {
            objects.append(element.toObject());
        }
    }
    return objects;
}

} // namespace

bool isCompletedCorrection(const WritingCorrectionResult &result)
{
    return result.isCompletedStatus() && result.feedback && !result.feedback->trimmed().isEmpty();
}

WritingRepositoryImpl::WritingRepositoryImpl(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue,
    AttemptsStoreFactory attemptsStore, RemoteSyncSwitch remoteSyncEnabled)
    : ModuleRepositoryInputs(client, std::move(queue), std::move(attemptsStore), std::move(remoteSyncEnabled))
{
    // The correction routes find an attempt's Teil through this map.
    m_history.setAfterRefresh(
        [](WritingAttemptsLocalStorage &store, const QString &teilId, const QList<ExerciseAttempt> &attempts) {
            QStringList ids;
            ids.reserve(attempts.size());
            for (const ExerciseAttempt &attempt : attempts)
                ids.append(attempt.id);
            store.registerAttemptTeile(ids, teilId);
        });
}

QCoro::Task<WritingExerciseTypesResult> WritingRepositoryImpl::getExerciseTypes(int modelltest)
{
    QList<ExerciseType> types = m_teils.readTypes().value_or(QList<ExerciseType>());
    if (types.isEmpty()) {
        const WritingExercisePayload payload = co_await getExercise(QStringLiteral("1"), modelltest);
        types = exerciseTypesWithModuleImageFallback({exerciseTypeFromWritingPayload(payload)});
        m_teils.saveTypes(types);
    }
    types = exerciseTypesWithModuleImageFallback(types);
    QHash<QString, int> progress;
    for (const ExerciseType &type : types) {
        progress.insert(type.id, co_await getLatestProgressPercent(type.id));
    }
    co_return WritingExerciseTypesResult{exerciseTypesWithLocalProgress(types, progress)};
}

QCoro::Task<WritingExercisePayload> WritingRepositoryImpl::getExercise(QString teilId, int modelltest)
{
    if (auto stored = m_exercises.readPayload(teilId, modelltest)) {
        co_return *stored;
    }
    // The backend picks the task by model test alone; the Teil id is ours.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("modelltest"), QString::number(modelltest));
    const HttpResponse response = co_await client().get(ApiEndpoints::writingExercise, query);
    if (response.data.isNull() || response.data.isUndefined()) {
        throw AppError(QString(), {}, QStringLiteral("Writing exercise: empty response body"));
    }
    // A proxy's page or a list is no task: kept, it would stand in for the task until logout.
    if (!response.data.isObject()) {
        throw AppError(QString(), {}, QStringLiteral("Writing exercise: response body is not an object"));
    }
    const WritingExercisePayload payload = WritingExercisePayloadMapper::fromJson(response.data.toObject());
    m_exercises.savePayload(teilId, payload, modelltest);
    co_return payload;
}

QCoro::Task<QList<ExerciseAttempt>> WritingRepositoryImpl::getAttempts(QString teilId)
{
    {
        auto store = attemptsStore();
        offerSetAsideAttempts(store);
    }
    return m_history.read(std::move(teilId), weak_from_this().lock());
}

QCoro::Task<> WritingRepositoryImpl::syncAttemptsFromRemote(QString teilId)
{
    return m_history.refresh(std::move(teilId));
}

QCoro::Task<int> WritingRepositoryImpl::getLatestProgressPercent(QString teilId)
{
    co_return attemptsStore().getLatestProgressPercent(teilId);
}

QCoro::Task<QString> WritingRepositoryImpl::submitExercise(QString exerciseId, QString content, QString attemptId)
{
    const QJsonObject body{{QStringLiteral("exerciseId"), exerciseId}, {QStringLiteral("content"), content},
        {QStringLiteral("attemptId"), attemptId}};
    QJsonObject answer;
    if (remoteSyncEnabled()) {
        answer = co_await postSubmitWithAttemptId(body, client(), ApiEndpoints::writingSubmit, module, queue());
    } else {
        const HttpResponse response = co_await client().post(ApiEndpoints::writingSubmit, body);
        answer = response.data.toObject();
    }
    const QJsonValue accepted = answer.value(QStringLiteral("attemptId"));
    co_return accepted.isString() && !accepted.toString().isEmpty() ? accepted.toString() : attemptId;
}

QCoro::Task<> WritingRepositoryImpl::registerSubmittedAttempt(QString attemptId, QString teilId)
{
    attemptsStore().registerAttemptTeil(attemptId, teilId);
    co_return;
}

QCoro::Task<> WritingRepositoryImpl::prepareToSaveAttempt()
{
    // Where the history is laid out already, no turn of the event loop goes by.
    if (!attemptsStore().laidOutForWrite())
        co_await attemptsStore().layOutForWrite();
}

QCoro::Task<> WritingRepositoryImpl::saveCompletedAttempt(ExerciseAttempt attempt, QString teilId)
{
    WritingAttemptsLocalStorage store = attemptsStore();
    // A refresh may have stored the attempt as the server listed it while it was corrected, as
    // "pending": the corrected one takes that row's place, so the history does not keep it waiting.
    QList<ExerciseAttempt> stored = store.getAttempts(teilId);
    const auto waiting = std::find_if(stored.begin(), stored.end(), [&attempt](const ExerciseAttempt &kept) {
        return kept.id == attempt.id && kept.feedback == QLatin1String("pending");
    });
    if (attempt.id.isEmpty() || waiting == stored.end()) {
        store.appendAttempt(teilId, attempt);
    } else {
        *waiting = attempt;
        store.replaceAttempts(teilId, stored);
    }
    store.registerAttemptTeil(attempt.id, teilId);
    co_return;
}

QCoro::Task<QList<QJsonObject>> WritingRepositoryImpl::fetchRawSessionsFromApi()
{
    const HttpResponse response = co_await client().get(ApiEndpoints::writingSessions);
    co_return objectsOf(response.data);
}

QCoro::Task<std::optional<ExerciseAttempt>> WritingRepositoryImpl::fetchCompletedAttempt(QString attemptId)
{
    const QList<QJsonObject> sessions = co_await fetchRawSessionsFromApi();
    for (const QJsonObject &session : sessions) {
        const WritingCorrectionResult result = WritingCorrectionPayloadMapper::fromPayload(session);
        // A matching session that is still being corrected does not end the scan: a later one may be done.
        if (result.attemptId == attemptId && isCompletedCorrection(result)) {
            co_return exerciseAttemptFromSessionJson(session);
        }
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<WritingCorrectionResult>> WritingRepositoryImpl::fetchCorrectionResult(
    QString attemptId, QString teilId)
{
    if (!teilId.isEmpty()) {
        if (auto stored = m_corrections.getCorrection(attemptId, teilId)) {
            co_return stored;
        }
    }
    const QList<QJsonObject> sessions = co_await fetchRawSessionsFromApi();
    std::optional<WritingCorrectionResult> found;
    for (const QJsonObject &session : sessions) {
        WritingCorrectionResult result = WritingCorrectionPayloadMapper::fromPayload(session);
        if (result.attemptId == attemptId) {
            found = std::move(result);
            break;
        }
    }
    // Only the first session of the attempt counts, finished or not.
    if (!found || !isCompletedCorrection(*found)) {
        co_return std::nullopt;
    }
    if (teilId.isEmpty()) {
        co_return found;
    }
    m_corrections.saveCorrection(attemptId, *found, teilId);
    co_return m_corrections.getCorrection(attemptId, teilId);
}

} // namespace vesk
