#pragma once

#include "core/providers/provider_container.h"
#include "core/sync/submission_attempt_id.h"
#include "core/utils/clock.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_submission.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// The gap-text exercise page's state: answers, the 18-minute countdown, check, then save. It
// lives and dies with its page, so a submission that ends after the learner left opens nothing
// and shows nothing (the attempt is stored all the same).
class SprachbausteineExerciseController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The route's "type": "2" is Teil 2, anything else Teil 1.
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool timed READ timed WRITE setTimed NOTIFY timedChanged)
    // "Teil 1" or "Teil 2", in every language.
    Q_PROPERTY(QString title READ title NOTIFY typeChanged)
    // The Teil of the loaded payload (a LuckentextTeil), or nothing before it loaded.
    Q_PROPERTY(QVariant teil READ teil NOTIFY payloadChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY payloadChanged)
    // gap id -> choice id.
    Q_PROPERTY(QVariantMap answers READ answers NOTIFY answersChanged)
    Q_PROPERTY(bool review READ review NOTIFY reviewChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    // -1 until the countdown starts.
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingSecondsChanged)
    // The countdown as the title bar shows it; the full 18 minutes before it starts.
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY remainingSecondsChanged)

public:
    explicit SprachbausteineExerciseController(QObject *parent = nullptr);
    ~SprachbausteineExerciseController() override;

    [[nodiscard]] const QString &type() const { return m_type; }
    void setType(const QString &type);
    [[nodiscard]] bool timed() const { return m_timed; }
    void setTimed(bool timed);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariant teil() const;
    [[nodiscard]] bool loaded() const { return m_payload.has_value(); }
    [[nodiscard]] QVariantMap answers() const;
    [[nodiscard]] bool review() const { return m_review; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] int remainingSeconds() const { return m_remainingSeconds; }
    [[nodiscard]] QString countdownText() const;

    // Tests: another container, clock or timer source (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setClock(const Clock *clock) { m_clock = clock; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    // A choice in a gap's drop-down; ignored in review.
    Q_INVOKABLE void select(const QString &gapId, const QString &choiceId);
    // Starts the countdown once, with `seconds` > 0.
    Q_INVOKABLE void startCountdown(int seconds);
    // The floating button: check the answers, then save them.
    Q_INVOKABLE void press();
    // Reloads a payload that failed to load.
    Q_INVOKABLE void retry();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void typeChanged();
    void timedChanged();
    void payloadChanged();
    void answersChanged();
    void reviewChanged();
    void submittingChanged();
    void remainingSecondsChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] const Clock &clock() const { return m_clock ? *m_clock : systemClock(); }
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }
    [[nodiscard]] bool tourRunning() const;
    void setPayload(const std::optional<SprachbausteineExercisePayload> &payload);
    void tick();
    void validateForReview();
    QCoro::Task<void> submit();
    // Shows the saved attempt's result; `pending` while it waits in the offline queue.
    void openResult(const SprachbausteineSubmitPayload &submission, bool pending);

    QString m_type;
    bool m_timed = false;
    std::optional<SprachbausteineExercisePayload> m_payload;
    QMap<QString, QString> m_answers;
    QDateTime m_startedAt;
    bool m_review = false;
    bool m_submitting = false;
    int m_remainingSeconds = -1;
    bool m_countdownStarted = false;
    TimerHandle m_timer;
    SubmissionAttemptId m_attemptId;
    ProviderContainer *m_container = nullptr;
    const Clock *m_clock = nullptr;
    TimerSource *m_timers = nullptr;
    std::optional<ProviderSubscription> m_payloadSubscription;
};

} // namespace vesk
