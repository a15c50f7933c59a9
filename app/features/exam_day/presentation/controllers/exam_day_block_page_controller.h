#pragma once

#include "core/providers/async_value.h"
#include "core/providers/provider_container.h"
#include "core/utils/clock.h"
#include "features/exam_day/domain/entities/exam_block.h"
#include "features/exam_day/domain/exam_block_session.h"
#include "features/exam_day/domain/exam_hoeren_playback.h"

#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace vesk {

// The rules of the block screen's chrome.
namespace exam_block_chrome {
// Five minutes or less left (the boundary included).
[[nodiscard]] bool isLow(std::chrono::milliseconds remaining);
// What the save strip says of a session: "saved", "saving", "pending" (a save follows shortly),
// "offline" (the last save failed: kept on the device until it goes through) or "refused" (the
// block takes no more answers: kept on the device alone).
[[nodiscard]] QString stripState(const ExamBlockSession &session);
} // namespace exam_block_chrome

// One timed block on its page: owns the block's session for the page's lifetime (loads it at
// once; flushes it when the application goes inactive and when the page closes), moves the
// clock every second, and submits: by hand after a confirmation, and by itself once the time is
// up, again at the earliest 5 s after a failed automatic submission, as long as the page lives.
class ExamDayBlockPageController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString attemptId READ attemptId WRITE setAttemptId NOTIFY inputsChanged)
    // The block's wire id ("LESEN_SPRACHBAUSTEINE", "HOEREN", "SCHREIBEN").
    Q_PROPERTY(QString block READ blockWireId WRITE setBlockWireId NOTIFY inputsChanged)
    Q_PROPERTY(QVariant blockName READ blockName NOTIFY inputsChanged)
    // "loading", "ready", "submitting", "submitted" or "error".
    Q_PROPERTY(QString phase READ phaseName NOTIFY sessionChanged)
    Q_PROPERTY(bool paperLoaded READ paperLoaded NOTIFY sessionChanged)
    Q_PROPERTY(QVariant errorKey READ errorKey NOTIFY sessionChanged)
    Q_PROPERTY(QString countdown READ countdown NOTIFY clockChanged)
    Q_PROPERTY(bool low READ low NOTIFY clockChanged)
    // The planned block time is known (the attempt is loaded and names at least one minute).
    Q_PROPERTY(bool hasPlannedTime READ hasPlannedTime NOTIFY clockChanged)
    Q_PROPERTY(double timeFraction READ timeFraction NOTIFY clockChanged)
    // See exam_block_chrome::stripState.
    Q_PROPERTY(QString saveState READ saveState NOTIFY sessionChanged)
    // The body takes answers (ready, time left, not locked).
    Q_PROPERTY(bool answersOpen READ answersOpen NOTIFY clockChanged)
    // Time is up or the server locked the block, with the body shown: it says so.
    Q_PROPERTY(bool answersClosed READ answersClosed NOTIFY clockChanged)
    // "{n} Wörter" for Schreiben, "{n} beantwortet" otherwise.
    Q_PROPERTY(QVariant counter READ counter NOTIFY sessionChanged)
    Q_PROPERTY(bool submitShown READ submitShown NOTIFY sessionChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY sessionChanged)
    // The session, for the block's body (an ExamBlockSession); null until the page completes.
    Q_PROPERTY(QObject *session READ sessionObject NOTIFY inputsChanged)

public:
    explicit ExamDayBlockPageController(QObject *parent = nullptr);
    ~ExamDayBlockPageController() override;

    [[nodiscard]] const QString &attemptId() const { return m_attemptId; }
    void setAttemptId(const QString &attemptId);
    [[nodiscard]] QString blockWireId() const { return m_block ? examBlockWireId(*m_block) : QString(); }
    void setBlockWireId(const QString &wireId);
    [[nodiscard]] QVariant blockName() const;
    [[nodiscard]] QString phaseName() const;
    [[nodiscard]] bool paperLoaded() const { return m_session && m_session->content().has_value(); }
    [[nodiscard]] QVariant errorKey() const;
    [[nodiscard]] QString countdown() const;
    [[nodiscard]] bool low() const;
    [[nodiscard]] bool hasPlannedTime() const { return plannedSeconds() > 0; }
    [[nodiscard]] double timeFraction() const;
    [[nodiscard]] QString saveState() const;
    [[nodiscard]] bool answersOpen() const { return m_session && m_session->takesAnswers(); }
    [[nodiscard]] bool answersClosed() const;
    [[nodiscard]] QVariant counter() const;
    [[nodiscard]] bool submitShown() const;
    [[nodiscard]] bool submitting() const;
    [[nodiscard]] QObject *sessionObject() const { return m_session.get(); }
    [[nodiscard]] ExamBlockSession *session() const { return m_session.get(); }
    [[nodiscard]] ExamHoerenPlayback::RequestPlay requestPlay() const;
    [[nodiscard]] Clock &clock() const { return m_clock ? *m_clock : systemClock(); }
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }
    // When the next automatic submission may start (device time).
    [[nodiscard]] const QDateTime &autoSubmitRetryAt() const { return m_autoSubmitRetryAt; }

    // The submit button: asks first (confirmSubmitRequested), only while ready.
    Q_INVOKABLE void requestSubmit();
    // The confirmation's answer: true submits, false or dismissed (also false) does nothing; a
    // submission already on its way (the automatic one) is left to show its own outcome.
    Q_INVOKABLE void confirmSubmit(bool confirmed);
    // The error view's retry: loads the same session again.
    Q_INVOKABLE void retry();
    // The notice after a submission was closed: back to the attempt.
    Q_INVOKABLE void noticeClosed();

    // Tests: another container, clock or timer source (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setClock(Clock *clock) { m_clock = clock; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    void classBegin() override { }
    void componentComplete() override;

public Q_SLOTS:
    // Inactive, hidden or suspended: unsent answers go out at once.
    void applicationStateChanged(Qt::ApplicationState state);

Q_SIGNALS:
    void inputsChanged();
    void sessionChanged();
    void clockChanged();
    void confirmSubmitRequested();
    // After a successful submission: `timeUp` for the automatic one, `late` when the server had
    // already closed the block, `unsent` when answers held only on the device were not graded.
    void noticeRequested(bool timeUp, bool late, bool unsent);

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] int plannedSeconds() const;
    void start();
    void tick();
    // The automatic submission leaves when it is due, not at the next tick after.
    void armDueTimer();
    [[nodiscard]] QCoro::Task<void> submit(bool timeUp);

    QString m_attemptId;
    std::optional<ExamBlockId> m_block;
    bool m_completed = false;
    ProviderContainer *m_container = nullptr;
    Clock *m_clock = nullptr;
    TimerSource *m_timers = nullptr;
    // Shared with a submission still on its way when the page closes.
    std::shared_ptr<ExamBlockSession> m_session;
    std::shared_ptr<ExamDayRepository> m_repository;
    AsyncValue<ExamAttempt> m_attempt;
    std::optional<ProviderSubscription> m_attemptSubscription;
    QMetaObject::Connection m_lifecycle;
    QMetaObject::Connection m_sessionChanged;
    TimerHandle m_tick;
    TimerHandle m_dueTimer;
    bool m_autoSubmitting = false;
    bool m_submissionRunning = false;
    QDateTime m_autoSubmitRetryAt = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
};

} // namespace vesk
