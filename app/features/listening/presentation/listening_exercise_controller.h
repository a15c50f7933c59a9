#pragma once

#include "core/providers/provider_container.h"
#include "core/sync/submission_attempt_id.h"
#include "core/utils/clock.h"
#include "features/listening/domain/entities/listening_exercise_payload.h"
#include "features/listening/domain/entities/listening_exercise_types_result.h"
#include "features/listening/domain/entities/listening_playable_source.h"
#include "features/listening/presentation/listening_play_grants.h"
#include "features/product_tour/domain/entities/product_tour_state.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// The listening exercise page's state: the 3-2-1 countdown, the audio fetched during it in exam
// mode under the page's one play grant, the exam timer that checks the answers at 00:00, the check
// (the backend's key and score, stored at once) and the save (the local score under the same
// attempt id, then the result). It lives and dies with its page: a step that ends after the
// learner left shows nothing and opens nothing.
class ListeningExerciseController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The route's "type" (the Teil id) and whether "timed" was "true".
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool timed READ timed WRITE setTimed NOTIFY timedChanged)
    // "Hören · Teil N"; the page adds the mode in the active language.
    Q_PROPERTY(QString titlePrefix READ titlePrefix NOTIFY typeChanged)
    // The ListeningExercisePayload, or nothing before it loaded.
    Q_PROPERTY(QVariant payload READ payloadValue NOTIFY payloadChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY payloadChanged)
    Q_PROPERTY(QString teilPrompt READ teilPrompt NOTIFY payloadChanged)
    Q_PROPERTY(int playsAllowed READ playsAllowed NOTIFY payloadChanged)
    Q_PROPERTY(QString bodyKey READ bodyKey NOTIFY stateChanged)

    Q_PROPERTY(int preparationSeconds READ preparationSeconds NOTIFY stateChanged)
    Q_PROPERTY(bool preparationDone READ preparationDone NOTIFY stateChanged)
    Q_PROPERTY(bool bodyShown READ bodyShown NOTIFY stateChanged)
    Q_PROPERTY(bool actionShown READ actionShown NOTIFY stateChanged)
    Q_PROPERTY(bool examTimerRunning READ examTimerRunning NOTIFY stateChanged)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY stateChanged)
    // The exam time as the title bar shows it ("mm:ss").
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY stateChanged)
    // question id -> chosen answer; question id -> expected answer.
    Q_PROPERTY(QVariantMap answers READ answers NOTIFY answersChanged)
    Q_PROPERTY(QVariantMap answerKey READ answerKey NOTIFY stateChanged)
    Q_PROPERTY(bool reviewed READ reviewed NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool tourAtStop READ tourAtStop NOTIFY stateChanged)
    // False at the tour's stop and after the tour ended here: the body plays nothing.
    Q_PROPERTY(bool live READ live NOTIFY stateChanged)

    // What the body is handed.
    Q_PROPERTY(vesk::ListeningPlayGrants *grants READ grants CONSTANT)
    // The same grants, as the body's request-play input.
    Q_PROPERTY(vesk::ListeningPlayRequester *requester READ requester CONSTANT)
    Q_PROPERTY(vesk::ListeningSourcePrefetch *prefetch READ prefetch NOTIFY stateChanged)
    Q_PROPERTY(QVariant preparationSource READ preparationSourceValue NOTIFY stateChanged)

public:
    explicit ListeningExerciseController(QObject *parent = nullptr);
    ~ListeningExerciseController() override;

    [[nodiscard]] const QString &type() const { return m_type; }
    void setType(const QString &type);
    [[nodiscard]] bool timed() const { return m_timed; }
    void setTimed(bool timed);
    [[nodiscard]] QString titlePrefix() const;
    [[nodiscard]] QVariant payloadValue() const;
    [[nodiscard]] const std::optional<ListeningExercisePayload> &payload() const { return m_payload; }
    [[nodiscard]] bool loaded() const { return m_payload.has_value(); }
    [[nodiscard]] QString teilPrompt() const;
    [[nodiscard]] int playsAllowed() const;
    [[nodiscard]] QString bodyKey() const;
    [[nodiscard]] int preparationSeconds() const { return m_preparationSeconds; }
    [[nodiscard]] bool preparationDone() const { return m_preparationDone; }
    [[nodiscard]] bool bodyShown() const;
    [[nodiscard]] bool actionShown() const { return bodyShown(); }
    [[nodiscard]] bool examTimerRunning() const { return m_examTimerRunning; }
    [[nodiscard]] int remainingSeconds() const { return m_remainingSeconds; }
    [[nodiscard]] QString countdownText() const;
    [[nodiscard]] QVariantMap answers() const;
    [[nodiscard]] QVariantMap answerKey() const;
    [[nodiscard]] const QMap<QString, QString> &answerMap() const { return m_answers; }
    [[nodiscard]] bool reviewed() const { return m_reviewed; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool tourAtStop() const { return m_tourAtStop; }
    [[nodiscard]] bool live() const { return !m_tourAtStop && !m_tourEndedHere; }
    [[nodiscard]] ListeningPlayGrants *grants() { return &m_grants; }
    [[nodiscard]] ListeningPlayRequester *requester() { return &m_grants; }
    [[nodiscard]] ListeningSourcePrefetch *prefetch() const { return m_prefetch; }
    [[nodiscard]] const std::optional<ListeningPlayableSource> &preparationSource() const
    {
        return m_preparationSource;
    }
    [[nodiscard]] QVariant preparationSourceValue() const;
    // The id the check drew (or the server returned); empty before.
    [[nodiscard]] const QString &attemptId() const { return m_attemptId.current(); }
    // Seconds the attempt took, as the check and the save store them.
    [[nodiscard]] int sessionDurationSeconds() const;

    // Tests: another container, clock or timer source (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setClock(const Clock *clock);
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    // A choice of a question; ignored once the answers are reviewed.
    Q_INVOKABLE void select(const QString &questionId, const QString &optionId);
    // The action button: the check before the review, the save after it.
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
    void stateChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] const Clock &clock() const { return m_clock ? *m_clock : systemClock(); }
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }
    [[nodiscard]] bool tourRunning() const;
    [[nodiscard]] std::optional<ExerciseType> teilRow() const;
    void payloadArrived(const std::optional<ListeningExercisePayload> &payload);
    void tourChanged(const ProductTourState &previous, const ProductTourState &next);
    void resetForModeChange();
    void startExerciseForTour();
    void startPrepCountdown();
    void tickPrepCountdown();
    void startExamTimer();
    void tickExamTimer();
    [[nodiscard]] QCoro::Task<std::optional<ListeningPlayableSource>> prefetchExamAudio(
        ListeningExercisePayload payload);
    void setPreparationSource(const std::optional<ListeningPlayableSource> &source);
    [[nodiscard]] QCoro::Task<void> validateForReview();
    [[nodiscard]] QCoro::Task<void> submitAttempt();
    void setBusy(bool busy);

    QString m_type;
    bool m_timed = false;
    std::optional<ListeningExercisePayload> m_payload;
    std::optional<ListeningExerciseTypesResult> m_types;
    QMap<QString, QString> m_answers;
    QMap<QString, QString> m_answerKey;
    bool m_reviewed = false;
    bool m_busy = false;
    QDateTime m_startedAt;
    bool m_preparationScheduled = false;
    bool m_preparationDone = false;
    int m_preparationSeconds = 3;
    bool m_examTimerScheduled = false;
    bool m_examTimerRunning = false;
    int m_remainingSeconds = 0;
    int m_examMinutes = 0;
    TimerHandle m_preparationTimer;
    TimerHandle m_examTimer;
    bool m_tourAtStop = false;
    bool m_tourEndedHere = false;
    SubmissionAttemptId m_attemptId;
    ListeningPlayGrants m_grants;
    QPointer<ListeningSourcePrefetch> m_prefetch;
    std::optional<ListeningPlayableSource> m_preparationSource;
    ProviderContainer *m_container = nullptr;
    const Clock *m_clock = nullptr;
    TimerSource *m_timers = nullptr;
    std::optional<ProviderSubscription> m_payloadSubscription;
    std::optional<ProviderSubscription> m_typesSubscription;
    std::optional<ProviderSubscription> m_tourSubscription;
};

} // namespace vesk
