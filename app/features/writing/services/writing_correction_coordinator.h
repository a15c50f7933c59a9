#pragma once

#include "features/writing/data/local/writing_correction_local_storage.h"
#include "shared/models/exercise_attempt.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <memory>

namespace vesk {

class ProviderContainer;
class TimerSource;

// Gets a finished correction to the learner: the socket's "correction_ready" or, when none came
// after a wait, polling of the session list. Whichever finds an attempt first stores it (once),
// refreshes the history and tells the learner. The bookkeeping (pending attempts, handled ones,
// timers, polls under way) is the process's, shared by every coordinator, and ends with the
// session.
class WritingCorrectionCoordinator : public std::enable_shared_from_this<WritingCorrectionCoordinator> {
public:
    // The wait before polling starts, the polling period, and how many polls an attempt gets
    // (about ten minutes in all); after that the socket and the history bring the correction.
    static constexpr std::chrono::seconds fallbackDelay{35};
    static constexpr std::chrono::seconds pollInterval{3};
    static constexpr int maxPollsPerAttempt = 188;

    WritingCorrectionCoordinator(ProviderContainer &container, std::shared_ptr<WritingCorrectionLocalStorage> store);

    // The session the bookkeeping belongs to; it changes at every session end. A submission
    // takes it before it waits and hands it on, so that one answered after a sign-out neither
    // registers nor polls anything for the learner who left.
    [[nodiscard]] static quint64 sessionGeneration();

    // Records a submission whose correction is awaited; an empty id is ignored, a second call
    // replaces the Teil. Nothing is recorded when the session is no longer `generation`.
    static void registerPending(const QString &attemptId, const QString &teilId);
    static void registerPending(const QString &attemptId, const QString &teilId, quint64 generation);
    // A text of this session that waits in the offline queue, sent from the page of `teilId`.
    // Nothing is recorded when the session is no longer `generation`.
    static void registerQueued(const QString &attemptId, const QString &teilId, quint64 generation);
    // The queue delivered the attempt: a text recorded as queued has its Teil recorded and its
    // correction awaited from now on, as after a submission that went through at once. False
    // for an attempt not recorded so (another module's, or one of an earlier session).
    [[nodiscard]] QCoro::Task<bool> onQueuedSubmissionDelivered(QString attemptId);
    // Starts the wait-then-poll fallback for the attempt (again from the start when it runs).
    // Nothing starts when the session is no longer `generation`.
    void scheduleFallbackPolling(const QString &attemptId, const QString &teilId);
    void scheduleFallbackPolling(const QString &attemptId, const QString &teilId, quint64 generation);
    // One socket event; true when it stored a new correction.
    [[nodiscard]] QCoro::Task<bool> onCorrectionReady(QJsonObject payload);
    // A socket event handled in the background.
    void deliver(const QJsonObject &payload);
    // A finished attempt found by polling; true when it stored it.
    [[nodiscard]] QCoro::Task<bool> onPollingCompletedAttempt(ExerciseAttempt attempt, QString teilId);

    // The Teil's history with this session's submissions whose correction is still awaited laid
    // over it: each one it does not list yet shows as a "pending" attempt of its submission time.
    [[nodiscard]] static QList<ExerciseAttempt> withAwaitedCorrections(
        QList<ExerciseAttempt> attempts, const QString &teilId);

    // The notice that a text was sent.
    static void showSubmitReceivedSnackBar();
    // Forgets every attempt and cancels every timer.
    static void clearSessionState();

    // Tests: the timers of the wait and the polling; what is pending and polling.
    static void setTimersForTesting(TimerSource *timers);
    [[nodiscard]] static bool isPending(const QString &attemptId);
    [[nodiscard]] static bool isQueued(const QString &attemptId);
    [[nodiscard]] static bool isProcessed(const QString &attemptId);
    [[nodiscard]] static bool hasTimers(const QString &attemptId);
    [[nodiscard]] static bool isPolling(const QString &attemptId);

private:
    static void cancelFallbackPolling(const QString &attemptId);
    void startFallbackPolling(const QString &attemptId, const QString &teilId);
    [[nodiscard]] QCoro::Task<void> pollOnce(QString attemptId, QString teilId);
    void refreshAfterStore(const QString &teilId);
    static void openCorrectionPage(const QString &attemptId, const QString &teilId);

    ProviderContainer &m_container;
    std::shared_ptr<WritingCorrectionLocalStorage> m_store;
};

} // namespace vesk
