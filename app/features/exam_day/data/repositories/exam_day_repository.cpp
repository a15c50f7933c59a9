#include "features/exam_day/data/repositories/exam_day_repository.h"

#include "core/network/api_endpoints.h"
#include "core/network/nest_api_error.h"
#include "core/network/transport/http_client.h"
#include "core/network/transport/http_client_error.h"
#include "core/utils/run_detached.h"
#include "features/exam_day/utils/exam_api_exception.h"
#include "features/exam_day/utils/exam_audio_play_url.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace vesk {

namespace {

RequestOptions request(QByteArray method, QString path)
{
    RequestOptions options;
    options.method = std::move(method);
    options.path = std::move(path);
    return options;
}

RequestOptions withAnswers(RequestOptions options, const ExamAnswers &answers)
{
    options.body = QJsonValue(QJsonObject{{QStringLiteral("answers"), exam_answers::toJson(answers)}});
    return options;
}

// A success answer that is no object reads as an empty one.
QJsonObject objectOf(const HttpResponse &response)
{
    return response.data.toObject();
}

template <typename T> T required(std::optional<T> value)
{
    if (!value)
        throw ExamApiException::invalidResponse();
    return std::move(*value);
}

} // namespace

ExamDayRepository::ExamDayRepository(HttpClient &client)
    : ExamDayRepository(client, ExamDayLocalStorage())
{
}

ExamDayRepository::ExamDayRepository(HttpClient &client, ExamDayLocalStorage storage)
    : m_client(client)
    , m_storage(std::move(storage))
{
}

// The guard of every call: an answer with an error status becomes the exam day's own exception;
// time-outs, lost connections and every other failure pass unchanged.
QCoro::Task<HttpResponse> ExamDayRepository::send(RequestOptions options)
{
    std::optional<ExamApiException> refusal;
    try {
        co_return co_await m_client.fetch(std::move(options));
    } catch (const HttpClientError &error) {
        if (!error.response())
            throw;
        refusal.emplace(NestApiError::businessCode(error.response()->data).value_or(ExamApiException::unknownCode),
            error.response()->statusCode);
    }
    throw *refusal;
}

QCoro::Task<QList<ExamSessionSummary>> ExamDayRepository::fetchSessions()
{
    auto options = request("GET", ApiEndpoints::examSessions);
    const HttpResponse response = co_await send(std::move(options));
    QList<ExamSessionSummary> sessions;
    // A body that is no list is an empty list.
    const QJsonArray array = response.data.toArray();
    for (const auto &item : array) {
        if (item.isObject())
            sessions.append(ExamSessionSummary::fromJson(item.toObject()));
    }
    co_return sessions;
}

QList<ExamSessionSummary> ExamDayRepository::storeSessions(const QList<ExamSessionSummary> &fetched)
{
    m_storage.replaceSessions(fetched);
    const QList<ExamSessionSummary> stored = m_storage.getSessions();
    std::erase_if(m_sessionsListeners, [](const auto &listener) { return listener.expired(); });
    const auto listeners = m_sessionsListeners; // a listener may add or drop one
    for (const auto &weak : listeners) {
        if (const auto listener = weak.lock())
            (*listener)(stored);
    }
    return stored;
}

std::shared_ptr<const ExamDayRepository::SessionsListener> ExamDayRepository::onSessionsStored(
    SessionsListener listener)
{
    auto handle = std::make_shared<const SessionsListener>(std::move(listener));
    m_sessionsListeners.push_back(handle);
    return handle;
}

QCoro::Task<QList<ExamSessionSummary>> ExamDayRepository::getSessions()
{
    if (const auto cached = m_storage.getSessions(); !cached.isEmpty()) {
        if (!m_sessionsChanged) {
            runDetached(refreshSessions(), sessionsRefreshTask, weak_from_this().lock());
            co_return cached;
        }
        try {
            const auto fetched = co_await fetchSessions();
            m_sessionsChanged = false;
            co_return storeSessions(fetched);
        } catch (const std::exception &) {
            // Not to be had now: the stored list, fetched again next time.
            co_return cached;
        }
    }
    co_return storeSessions(co_await fetchSessions());
}

QCoro::Task<QList<ExamSessionSummary>> ExamDayRepository::fetchAndStoreSessions()
{
    const auto fetched = co_await fetchSessions();
    m_sessionsChanged = false;
    co_return storeSessions(fetched);
}

QCoro::Task<void> ExamDayRepository::refreshSessions()
{
    try {
        (void)storeSessions(co_await fetchSessions());
    } catch (const std::exception &) {
        // The stored list stays; the next load tries again.
    }
}

QCoro::Task<ExamAttempt> ExamDayRepository::startSession(QString sessionId)
{
    m_sessionsChanged = true;
    auto options = request("POST", ApiEndpoints::examSessionStart(sessionId));
    const HttpResponse response = co_await send(std::move(options));
    co_return ExamAttempt::fromJson(objectOf(response));
}

QCoro::Task<ExamAttempt> ExamDayRepository::getAttempt(QString attemptId)
{
    auto options = request("GET", ApiEndpoints::examAttempt(attemptId));
    const HttpResponse response = co_await send(std::move(options));
    co_return ExamAttempt::fromJson(objectOf(response));
}

QCoro::Task<ExamBlockTimer> ExamDayRepository::startBlock(QString attemptId, ExamBlockId block)
{
    auto options = request("POST", ApiEndpoints::examBlockStart(attemptId, examBlockWireId(block)));
    const HttpResponse response = co_await send(std::move(options));
    co_return required(ExamBlockTimer::fromJson(objectOf(response)));
}

QCoro::Task<ExamBlockContent> ExamDayRepository::getBlock(QString attemptId, ExamBlockId block)
{
    auto options = request("GET", ApiEndpoints::examBlock(attemptId, examBlockWireId(block)));
    const HttpResponse response = co_await send(std::move(options));
    co_return required(ExamBlockContent::fromJson(objectOf(response)));
}

QCoro::Task<void> ExamDayRepository::saveAnswers(QString attemptId, ExamBlockId block, ExamAnswers answers)
{
    auto options
        = withAnswers(request("PUT", ApiEndpoints::examBlockAnswers(attemptId, examBlockWireId(block))), answers);
    (void)co_await send(std::move(options));
}

QCoro::Task<ExamBlockSubmitResult> ExamDayRepository::submitBlock(
    QString attemptId, ExamBlockId block, ExamAnswers answers)
{
    m_sessionsChanged = true;
    auto options
        = withAnswers(request("POST", ApiEndpoints::examBlockSubmit(attemptId, examBlockWireId(block))), answers);
    const HttpResponse response = co_await send(std::move(options));
    co_return required(ExamBlockSubmitResult::fromJson(objectOf(response)));
}

QCoro::Task<ExamAudioPlay> ExamDayRepository::playAudio(QString attemptId, QString audioId)
{
    auto options = request("POST", ApiEndpoints::examAudioPlay(attemptId, audioId));
    const HttpResponse response = co_await send(std::move(options));
    ExamAudioPlay play = ExamAudioPlay::fromJson(objectOf(response));
    play.url = resolveExamAudioPlayUrl(play.url, m_client.options().baseUrl);
    co_return play;
}

QCoro::Task<void> ExamDayRepository::submitSpeaking(QString attemptId, int teilNumber, QString transcript)
{
    m_sessionsChanged = true;
    auto options = request("POST", ApiEndpoints::examSpeaking(attemptId));
    options.body = QJsonValue(
        QJsonObject{{QStringLiteral("teilNumber"), teilNumber}, {QStringLiteral("transcript"), transcript}});
    (void)co_await send(std::move(options));
}

QCoro::Task<ExamResultQuery> ExamDayRepository::getResult(QString attemptId)
{
    const auto cached = m_storage.getResultQuery(attemptId);
    if (cached && cached->isReleased()) {
        runDetached(refreshResult(attemptId), resultRefreshTask, weak_from_this().lock());
        co_return *cached;
    }
    if (!cached)
        co_return co_await syncResult(attemptId);
    // Awaiting the release: the server says whether it came.
    try {
        co_return co_await syncResult(attemptId);
    } catch (const std::exception &) {
        co_return *cached;
    }
}

QCoro::Task<ExamResultQuery> ExamDayRepository::syncResult(QString attemptId)
{
    bool awaiting = false;
    try {
        auto options = request("GET", ApiEndpoints::examResult(attemptId));
        const HttpResponse response = co_await send(std::move(options));
        m_storage.saveResultReleased(attemptId, ExamResult::fromJson(objectOf(response)));
    } catch (const ExamApiException &error) {
        if (!error.isResultNotReleased())
            throw;
        awaiting = true;
    }
    if (awaiting)
        m_storage.saveResultAwaiting(attemptId);
    co_return m_storage.getResultQuery(attemptId).value_or(ExamResultQuery::awaitingRelease());
}

QCoro::Task<void> ExamDayRepository::refreshResult(QString attemptId)
{
    try {
        (void)co_await syncResult(attemptId);
    } catch (const std::exception &) {
        // The stored query stays; the next load tries again.
    }
}

QCoro::Task<ExamNotifications> ExamDayRepository::getNotifications()
{
    auto options = request("GET", ApiEndpoints::meNotifications);
    options.query.addQueryItem(QStringLiteral("unreadOnly"), QStringLiteral("false"));
    options.query.addQueryItem(QStringLiteral("limit"), QStringLiteral("50"));
    const HttpResponse response = co_await send(std::move(options));
    co_return ExamNotifications::fromJson(objectOf(response));
}

QCoro::Task<void> ExamDayRepository::markNotificationRead(QString notificationId)
{
    auto options = request("POST", ApiEndpoints::meNotificationRead(notificationId));
    (void)co_await send(std::move(options));
}

QCoro::Task<void> ExamDayRepository::markAllNotificationsRead()
{
    auto options = request("POST", ApiEndpoints::meNotificationsRead);
    (void)co_await send(std::move(options));
}

} // namespace vesk
