#pragma once

#include "core/providers/async_value.h"
#include "core/providers/provider_container.h"
#include "core/providers/providers.h"
#include "core/sync/submission_attempt_id.h"
#include "core/utils/clock.h"
#include "features/writing/domain/entities/writing_exercise_payload.h"
#include "features/writing/domain/entities/writing_exercise_types_result.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// The timers of the writing pages' countdowns: the system's, unless a test puts its own clock here.
extern const Provider<TimerSource *> writingPageTimerSourceProvider;

// The writing page of one Teil: its brief (with the completed preparation of this Teil), the
// learner's text, the countdown of the timed mode, which submits the text when it ends, and the
// submission, after which the correction is awaited and the page closes. View-only shows the
// brief alone. A submission that failed keeps the text; pressing again while the first still
// waits in the offline queue with the same text posts that same attempt. Once the queue
// delivers it, the page closes as after an accepted submission, and that text is never sent again.
class WritingExerciseController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString teilId READ teilId WRITE setTeilId NOTIFY teilIdChanged)
    Q_PROPERTY(bool timed READ timed WRITE setTimed NOTIFY modeChanged)
    Q_PROPERTY(bool viewOnly READ viewOnly WRITE setViewOnly NOTIFY modeChanged)
    // "E-Mail" for Teil 1, "Beitrag" for Teil 2, else "" (the page shows "Teil n").
    Q_PROPERTY(QString fixedTitle READ fixedTitle NOTIFY teilIdChanged)
    // The Teil id as a number; 0 when it is none.
    Q_PROPERTY(int teilNumber READ teilNumber NOTIFY teilIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY payloadChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY payloadChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY payloadChanged)
    // The brief's parts (see WritingBriefContent); the card's prompt while no task loaded.
    Q_PROPERTY(QVariantMap brief READ brief NOTIFY payloadChanged)
    Q_PROPERTY(QString cardPrompt READ cardPrompt NOTIFY payloadChanged)
    Q_PROPERTY(bool countdownMode READ countdownMode NOTIFY modeChanged)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY countdownChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY countdownChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY busyChanged)
    Q_PROPERTY(bool gateRunning READ gateRunning NOTIFY busyChanged)

public:
    static inline const QString tourSampleText
        = QStringLiteral("Liebe Freunde, ich schreibe Ihnen einen kurzen Brief zum Uben.");

    explicit WritingExerciseController(QObject *parent = nullptr);
    ~WritingExerciseController() override;

    [[nodiscard]] const QString &teilId() const { return m_teilId; }
    void setTeilId(const QString &teilId);
    [[nodiscard]] bool timed() const { return m_timed; }
    void setTimed(bool timed);
    [[nodiscard]] bool viewOnly() const { return m_viewOnly; }
    void setViewOnly(bool viewOnly);
    [[nodiscard]] QString fixedTitle() const;
    [[nodiscard]] int teilNumber() const;
    [[nodiscard]] bool loading() const { return !m_payload && !m_failed; }
    [[nodiscard]] bool failed() const { return m_failed && !m_payload; }
    [[nodiscard]] bool loaded() const { return m_payload.has_value(); }
    [[nodiscard]] QVariantMap brief() const;
    [[nodiscard]] QString cardPrompt() const;
    [[nodiscard]] bool countdownMode() const { return m_timed && !m_viewOnly; }
    [[nodiscard]] int totalSeconds() const;
    [[nodiscard]] int remainingSeconds() const { return m_remainingSeconds; }
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] const QString &draft() const { return m_draft; }
    void setDraft(const QString &draft);
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] bool gateRunning() const { return m_gateRunning; }

    // Tests: another container or timer source (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    // The submit button, and the countdown's end.
    Q_INVOKABLE void press();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void teilIdChanged();
    void modeChanged();
    void payloadChanged();
    void countdownChanged();
    void draftChanged();
    void busyChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] TimerSource &timers() const;
    [[nodiscard]] bool tourRunning() const;
    void payloadArrived(const AsyncValue<WritingExercisePayload> &value);
    void cardsArrived(const AsyncValue<WritingExerciseTypesResult> &value);
    void maybeStartCountdown();
    void tick();
    void stopCountdown();
    void fillTourSample();
    [[nodiscard]] QCoro::Task<void> connectSocket();
    [[nodiscard]] QCoro::Task<void> runGateThenValidate();
    [[nodiscard]] QCoro::Task<void> validate();
    // The offline queue delivered an attempt; this page's queued text closes the page.
    void queuedDelivered(const QString &attemptId);
    // What an accepted submission ends with: this page closes, and the notice says the text went.
    void closeAsSubmitted();

    QString m_teilId;
    bool m_timed = false;
    bool m_viewOnly = false;
    std::optional<WritingExercisePayload> m_payload;
    bool m_failed = false;
    std::optional<WritingExerciseTypesResult> m_cards;
    QString m_draft;
    bool m_submitting = false;
    bool m_gateRunning = false;
    bool m_countdownScheduled = false;
    bool m_countdownStarted = false;
    int m_remainingSeconds = -1;
    TimerHandle m_countdownStart;
    TimerHandle m_countdown;
    SubmissionAttemptId m_attemptId;
    QString m_attemptText;
    // The queued attempt of m_attemptText that the offline queue got to the server.
    QString m_deliveredAttemptId;
    ProviderContainer *m_container = nullptr;
    TimerSource *m_timers = nullptr;
    std::optional<ProviderSubscription> m_payloadSubscription;
    std::optional<ProviderSubscription> m_cardsSubscription;
    std::optional<ProviderSubscription> m_prepSubscription;
};

} // namespace vesk
