#pragma once

#include "core/providers/provider_container.h"
#include "core/sync/submission_attempt_id.h"
#include "core/utils/clock.h"
#include "features/reading/domain/entities/reading_answer_map.h"
#include "features/reading/domain/entities/reading_exercise_payload.h"
#include "features/reading/domain/entities/reading_submission.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// The reading exercise page's state for one Teil: the answers (pairs picked on both panes, or
// options), the countdown from the Teil's card in timed mode, "Check answers" that turns the
// panes to review, and "Save and finish" that scores on the device, submits, refreshes what the
// attempt changes and opens the result in place of the page. It lives and dies with its page:
// a submission that ends after the learner left opens nothing and shows nothing (the attempt is
// stored all the same).
class ReadingExerciseController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The Teil id (the slot id of the payload), and whether the page is timed.
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool timed READ timed WRITE setTimed NOTIFY timedChanged)
    // The Teil id as the title's number; 1 when it is no number.
    Q_PROPERTY(int teilNumber READ teilNumber NOTIFY typeChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY payloadChanged)
    // 1, 2 or 3 for the slot's kind (Teil 1, 2 or 3); 0 when the payload has no slot of that id.
    Q_PROPERTY(int kind READ kind NOTIFY payloadChanged)
    // The slot's ReadingTeil1, ReadingTeil2 or ReadingTeil3; nothing without one.
    Q_PROPERTY(QVariant teil READ teil NOTIFY payloadChanged)
    // {instruction, cautionNote} above the panes, or nothing (undefined in QML).
    Q_PROPERTY(QVariant header READ header NOTIFY payloadChanged)
    // The Teil's ReadingAnswerMap, in the learner's order.
    Q_PROPERTY(QVariant answers READ answersValue NOTIFY answersChanged)
    // The picked text (Teil 1) or situation (Teil 3), and the picked title or announcement,
    // waiting for their partner; "" for none.
    Q_PROPERTY(QString pendingSourceId READ pendingSourceId NOTIFY answersChanged)
    Q_PROPERTY(QString pendingAnswerId READ pendingAnswerId NOTIFY answersChanged)
    Q_PROPERTY(bool reviewing READ reviewing NOTIFY reviewingChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    // The Teil's time limit in seconds (its card's minutes); 0 while unknown.
    Q_PROPERTY(int countdownPeriod READ countdownPeriod NOTIFY countdownChanged)
    // -1 until the countdown starts.
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY countdownChanged)
    // "mm:ss" of the remaining seconds, or of the whole period before the countdown starts.
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)

public:
    explicit ReadingExerciseController(QObject *parent = nullptr);
    ~ReadingExerciseController() override;

    [[nodiscard]] const QString &type() const { return m_type; }
    void setType(const QString &type);
    [[nodiscard]] bool timed() const { return m_timed; }
    void setTimed(bool timed);
    [[nodiscard]] int teilNumber() const;
    [[nodiscard]] bool loaded() const { return m_payload.has_value(); }
    [[nodiscard]] int kind() const;
    [[nodiscard]] QVariant teil() const;
    [[nodiscard]] QVariant header() const;
    [[nodiscard]] const ReadingAnswerMap &answers() const { return m_answers; }
    [[nodiscard]] QVariant answersValue() const { return QVariant::fromValue(m_answers); }
    [[nodiscard]] const QString &pendingSourceId() const { return m_pendingSourceId; }
    [[nodiscard]] const QString &pendingAnswerId() const { return m_pendingAnswerId; }
    [[nodiscard]] bool reviewing() const { return m_reviewing; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] int countdownPeriod() const { return m_period; }
    [[nodiscard]] int remainingSeconds() const { return m_remainingSeconds; }
    [[nodiscard]] QString countdownText() const;
    // Seconds the attempt took, as a save now would store them.
    [[nodiscard]] int sessionDurationSeconds() const;

    // Tests: another container, clock or timer source (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setClock(const Clock *clock) { m_clock = clock; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    // A text (Teil 1) or situation (Teil 3) tapped; paired with a waiting title or announcement.
    Q_INVOKABLE void pickSource(const QString &id);
    // A title (Teil 1) or announcement (Teil 3) tapped; paired with a waiting text or situation.
    Q_INVOKABLE void pickAnswer(const QString &id);
    // A Teil 2 option chosen for its question.
    Q_INVOKABLE void selectOption(const QString &questionId, const QString &optionId);
    // The floating button: check the answers, then save them.
    Q_INVOKABLE void press();
    // Loads a payload that failed again.
    Q_INVOKABLE void retry();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void typeChanged();
    void timedChanged();
    void payloadChanged();
    void answersChanged();
    void reviewingChanged();
    void submittingChanged();
    void countdownChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] const Clock &clock() const { return m_clock ? *m_clock : systemClock(); }
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }
    [[nodiscard]] bool tourRunning() const;
    [[nodiscard]] std::optional<ReadingTeilSlot> slot() const;
    [[nodiscard]] bool answering() const { return !m_reviewing && !m_submitting; }
    void payloadArrived(const std::optional<ReadingExercisePayload> &payload);
    void cardsArrived(const std::optional<ReadingExerciseTypesResult> &cards);
    void startCountdown(int seconds);
    void tick();
    void validateForReview();
    void clearPending();
    [[nodiscard]] QCoro::Task<void> submit();
    // Shows the saved attempt's result; `pending` while it waits in the offline queue.
    void openResult(const ReadingLesenSubmitPayload &submission, bool pending);

    QString m_type;
    bool m_timed = false;
    std::optional<ReadingExercisePayload> m_payload;
    ReadingAnswerMap m_answers;
    QString m_pendingSourceId;
    QString m_pendingAnswerId;
    bool m_reviewing = false;
    bool m_submitting = false;
    int m_period = 0;
    bool m_countdownScheduled = false;
    bool m_countdownStarted = false;
    int m_remainingSeconds = -1;
    TimerHandle m_countdownStart;
    TimerHandle m_countdownTimer;
    QDateTime m_startedAt;
    SubmissionAttemptId m_attemptId;
    ProviderContainer *m_container = nullptr;
    const Clock *m_clock = nullptr;
    TimerSource *m_timers = nullptr;
    std::optional<ProviderSubscription> m_payloadSubscription;
    std::optional<ProviderSubscription> m_cardsSubscription;
};

} // namespace vesk
