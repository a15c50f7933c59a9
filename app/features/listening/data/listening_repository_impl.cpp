#include "features/listening/data/listening_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "core/sync/remote_submit.h"
#include "core/sync/session_attempt_mapper.h"
#include "features/exam_day/utils/exam_audio_play_url.h"
#include "features/listening/utils/listening_answers.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/state_error.h"
#include "shared/widgets/set_aside_attempts.h"

#include <QDebug>
#include <QJsonArray>
#include <QUrlQuery>

#include <algorithm>

namespace vesk {

namespace {

const QString moduleName = QStringLiteral("listening");
constexpr int defaultDurationMinutes = 10;

bool isEmptyBody(const QJsonValue &data)
{
    return data.isNull() || data.isUndefined() || (data.isString() && data.toString().isEmpty());
}

// A null body is an empty list; anything else that is no array is refused.
QJsonArray listBody(const QJsonValue &data, const QString &what)
{
    if (isEmptyBody(data))
        return {};
    if (!data.isArray())
        throw json::JsonError(what + QStringLiteral(": the answer is not a JSON list"));
    return data.toArray();
}

QJsonObject stringMap(const QMap<QString, QString> &map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace

QJsonObject ListeningRepositoryImpl::submitBody(const ListeningAnswerKeyRequest &request)
{
    // QJsonObject sorts its keys; the order only matters to readers of the request log.
    return QJsonObject{
        {QStringLiteral("type"), request.teilId},
        {QStringLiteral("modelltestNumber"), request.modelltestNumber},
        {QStringLiteral("timed"), request.timed},
        {QStringLiteral("content_revision"), request.contentRevision},
        {QStringLiteral("answers"), stringMap(listeningAnswersForApi(request.answers))},
        {QStringLiteral("attemptId"), request.attemptId},
        {QStringLiteral("durationSeconds"), request.durationSeconds},
    };
}

QCoro::Task<ListeningExerciseTypesResult> ListeningRepositoryImpl::getExerciseTypes(int modelltestNumber)
{
    QList<ExerciseType> types;
    if (auto stored = m_teils.readTypes(); stored && !stored->isEmpty()) {
        types = *stored; // one list for every model test
    } else {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("modelltest"), QString::number(modelltestNumber));
        const HttpResponse response = co_await client().get(ApiEndpoints::listeningTeils, query);
        for (const auto &element : listBody(response.data, QStringLiteral("Listening Teile"))) {
            if (!element.isObject())
                throw json::JsonError(QStringLiteral("Listening Teile: an element is not a JSON object"));
            const QJsonObject object = element.toObject();
            ExerciseType type = ExerciseType::fromJson(object);
            if (const auto lastScore = lastScoreFromTeilJson(object))
                type.progress = *lastScore;
            types.append(type);
        }
        m_teils.saveTypes(types);
    }

    // The history is read off the GUI thread first where it was not read yet: megabytes to parse.
    co_await attemptsStore().decodeAhead();
    const ListeningAttemptsLocalStorage store = attemptsStore();
    for (auto &type : types) {
        const int latest = std::clamp(store.getLatestProgressPercent(type.id), 0, 100);
        if (latest >= 1)
            type.progress = latest;
        if (type.durationMinutes < 1)
            type.durationMinutes = defaultDurationMinutes;
    }
    co_return ListeningExerciseTypesResult{types};
}

QCoro::Task<ListeningExercisePayload> ListeningRepositoryImpl::getExercise(QString teilId, int modelltestNumber)
{
    if (auto stored = m_exercises.readPayload(teilId, modelltestNumber); stored && !stored->audioId.trimmed().isEmpty())
        co_return *stored;

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("teil"), teilId);
    query.addQueryItem(QStringLiteral("modelltest"), QString::number(modelltestNumber));
    const HttpResponse response = co_await client().get(ApiEndpoints::listeningExercise, query);
    if (isEmptyBody(response.data))
        throw StateError(QStringLiteral("Listening exercise: empty response body"));
    if (!response.data.isObject())
        throw json::JsonError(QStringLiteral("Listening exercise: the answer is not a JSON object"));
    const ListeningExercisePayload payload = ListeningExercisePayload::fromJson(response.data.toObject());
    // Stored also without an audio id; such a copy is fetched again at the next call.
    m_exercises.savePayload(teilId, payload, modelltestNumber);
    co_return payload;
}

QCoro::Task<ListeningAudioPlay> ListeningRepositoryImpl::playAudio(QString audioId)
{
    HttpClient &http = client();
    const HttpResponse response = co_await http.post(ApiEndpoints::listeningAudioPlay(audioId));
    if (isEmptyBody(response.data))
        throw StateError(QStringLiteral("Listening audio play: empty response body"));
    if (!response.data.isObject())
        throw json::JsonError(QStringLiteral("Listening audio play: the answer is not a JSON object"));
    ListeningAudioPlay play = ListeningAudioPlay::fromJson(response.data.toObject());
    // The client's base is the build's API base URL; tests point both at their own server.
    play.url = resolveExamAudioPlayUrl(play.url, http.options().baseUrl);
    co_return play;
}

QCoro::Task<ListeningSubmitResult> ListeningRepositoryImpl::fetchAnswerKey(ListeningAnswerKeyRequest request)
{
    SubmitOptions options;
    options.teilId = request.teilId;
    const QJsonObject answer = co_await postSubmitWithAttemptId(
        submitBody(request), client(), ApiEndpoints::listeningSubmit, moduleName, queue(), options);
    co_return ListeningSubmitResult::fromJson(answer);
}

void ListeningRepositoryImpl::saveAttempt(const ListeningSubmitPayload &payload)
{
    ExerciseAttempt attempt;
    attempt.id = payload.attemptId;
    attempt.date = payload.date;
    attempt.score = payload.score;
    attempt.feedback = payload.feedback;
    attempt.durationSeconds = payload.durationSeconds;
    attemptsStore().upsertAttempt(payload.teilId, attempt, payload.answers, payload.answerKey, payload.correctCount,
        payload.totalQuestions, payload.timed, payload.modelltestNumber);
}

QCoro::Task<QList<ExerciseAttempt>> ListeningRepositoryImpl::getAttempts(QString teilId)
{
    {
        auto store = attemptsStore();
        offerSetAsideAttempts(store);
    }
    return m_history.read(std::move(teilId), weak_from_this().lock());
}

QCoro::Task<void> ListeningRepositoryImpl::syncAttemptsFromRemote(QString teilId)
{
    return m_history.refresh(std::move(teilId));
}

std::optional<ListeningAttemptDetail> ListeningRepositoryImpl::getAttemptDetail(
    const QString &teilId, const QString &attemptId)
{
    return attemptsStore().getAttemptDetail(teilId, attemptId);
}

} // namespace vesk
