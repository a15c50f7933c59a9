#pragma once

#include "features/exam_day/data/local/exam_day_local_storage.h"
#include "features/exam_day/domain/entities/exam_block.h"
#include "features/exam_day/domain/entities/exam_notification.h"
#include "features/exam_day/domain/entities/exam_result.h"
#include "features/exam_day/domain/entities/exam_session_summary.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vesk {

class HttpClient;
struct HttpResponse;
struct RequestOptions;

// The exam day's one door to the backend. Every error answer becomes an ExamApiException with
// the server's business code and status; time-outs and lost connections keep the client's
// error. The session list and each attempt's result are served from the device first and
// refreshed behind; everything else goes to the server. Ids are percent-encoded into paths.
class ExamDayRepository : public std::enable_shared_from_this<ExamDayRepository> {
public:
    // `client` must outlive the repository and its background refreshes.
    explicit ExamDayRepository(HttpClient &client);
    ExamDayRepository(HttpClient &client, ExamDayLocalStorage storage);

    // The stored list at once, refreshed behind; fetched first when none is stored, and after
    // this repository changed what the server holds (a start, a submission, a spoken Teil), so
    // that the list shows it (the stored one when the server cannot be reached). What the refresh
    // behind brings reaches those who follow the stored list (onSessionsStored).
    [[nodiscard]] QCoro::Task<QList<ExamSessionSummary>> getSessions();
    // The server's list, stored and answered: a pull. A failure reaches the caller and leaves the
    // stored list as it was.
    [[nodiscard]] QCoro::Task<QList<ExamSessionSummary>> fetchAndStoreSessions();
    // `listener` hears each list this repository stores from the server (a first fetch, a refresh
    // behind, a pull), as stored, for as long as the handle answered is kept.
    using SessionsListener = std::function<void(const QList<ExamSessionSummary> &)>;
    [[nodiscard]] std::shared_ptr<const SessionsListener> onSessionsStored(SessionsListener listener);
    [[nodiscard]] QCoro::Task<ExamAttempt> startSession(QString sessionId);
    [[nodiscard]] QCoro::Task<ExamAttempt> getAttempt(QString attemptId);
    // "INVALID_RESPONSE" when the answer lacks the block or either server time.
    [[nodiscard]] QCoro::Task<ExamBlockTimer> startBlock(QString attemptId, ExamBlockId block);
    [[nodiscard]] QCoro::Task<ExamBlockContent> getBlock(QString attemptId, ExamBlockId block);
    [[nodiscard]] QCoro::Task<void> saveAnswers(QString attemptId, ExamBlockId block, ExamAnswers answers);
    // "INVALID_RESPONSE" when the answer names no block.
    [[nodiscard]] QCoro::Task<ExamBlockSubmitResult> submitBlock(
        QString attemptId, ExamBlockId block, ExamAnswers answers);
    // The granted URL made absolute against the API base URL.
    [[nodiscard]] QCoro::Task<ExamAudioPlay> playAudio(QString attemptId, QString audioId);
    [[nodiscard]] QCoro::Task<void> submitSpeaking(QString attemptId, int teilNumber, QString transcript);
    // The stored query at once, synchronised behind; synchronised first when none is stored or
    // the stored one awaits the release (the stored one when the server cannot be reached).
    [[nodiscard]] QCoro::Task<ExamResultQuery> getResult(QString attemptId);
    [[nodiscard]] QCoro::Task<ExamNotifications> getNotifications();
    [[nodiscard]] QCoro::Task<void> markNotificationRead(QString notificationId);
    [[nodiscard]] QCoro::Task<void> markAllNotificationsRead();

    [[nodiscard]] const ExamDayLocalStorage &storage() const { return m_storage; }

    // Names of the background refreshes (runDetached), for tests that wait for them.
    static inline const QString sessionsRefreshTask = QStringLiteral("exam-day sessions refresh");
    static inline const QString resultRefreshTask = QStringLiteral("exam-day result refresh");

private:
    [[nodiscard]] QCoro::Task<HttpResponse> send(RequestOptions request);
    [[nodiscard]] QCoro::Task<QList<ExamSessionSummary>> fetchSessions();
    // Stores the server's list and tells the listeners; answers the list as stored.
    QList<ExamSessionSummary> storeSessions(const QList<ExamSessionSummary> &fetched);
    [[nodiscard]] QCoro::Task<ExamResultQuery> syncResult(QString attemptId);
    [[nodiscard]] QCoro::Task<void> refreshSessions();
    [[nodiscard]] QCoro::Task<void> refreshResult(QString attemptId);

    HttpClient &m_client;
    ExamDayLocalStorage m_storage;
    bool m_sessionsChanged = false;
    std::vector<std::weak_ptr<const SessionsListener>> m_sessionsListeners;
};

} // namespace vesk
