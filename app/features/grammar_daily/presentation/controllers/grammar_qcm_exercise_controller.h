#pragma once

#include "core/providers/provider_container.h"
#include "core/utils/clock.h"
#include "features/grammar_daily/utils/grammar_qcm_session.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The QCM exercise page's state for one level: the level's cards from the stored place on,
// grading on the device with its sound, the place kept after every card, an optional countdown,
// and one end that stores the result, sends the answers in the background and opens the result.
// Reaching the end of the pool completes the level; a countdown that runs out does not. A level
// that is still locked shows the notice and goes back to the levels, once.
class GrammarQcmExerciseController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(bool timed READ timed WRITE setTimed NOTIFY levelChanged)
    // The level id as a number, 1 when it is none.
    Q_PROPERTY(int levelNumber READ levelNumber NOTIFY levelChanged)
    // "starting", "locked", "failed", "empty" or "card".
    Q_PROPERTY(QString phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(int index READ index NOTIFY stateChanged)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY stateChanged)
    Q_PROPERTY(int score READ score NOTIFY stateChanged)
    // The current GrammarDailyExercise, or nothing.
    Q_PROPERTY(QVariant exercise READ exercise NOTIFY stateChanged)
    Q_PROPERTY(QString selectedOption READ selectedOption NOTIFY stateChanged)
    Q_PROPERTY(QString clozeText READ clozeText NOTIFY stateChanged)
    // The grade of the current card: nothing while unanswered, else true or false.
    Q_PROPERTY(QVariant verdict READ verdict NOTIFY stateChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY stateChanged)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY stateChanged)
    Q_PROPERTY(bool isLastCard READ isLastCard NOTIFY stateChanged)
    Q_PROPERTY(bool finishing READ finishing NOTIFY stateChanged)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY countdownChanged)
    Q_PROPERTY(bool countdownRunning READ countdownRunning NOTIFY countdownChanged)

public:
    static inline const QString levelsRouteName = QStringLiteral("grammarQcmLevels");
    static inline const QString configRouteName = QStringLiteral("grammarQcmConfig");
    static inline const QString resultRouteName = QStringLiteral("grammarDailyResult");
    static inline const QString bootstrapTaskName = QStringLiteral("grammar QCM start");

    explicit GrammarQcmExerciseController(QObject *parent = nullptr);
    ~GrammarQcmExerciseController() override;

    [[nodiscard]] const QString &level() const { return m_level; }
    void setLevel(const QString &level);
    [[nodiscard]] bool timed() const { return m_timed; }
    void setTimed(bool timed);
    [[nodiscard]] int levelNumber() const;
    [[nodiscard]] const QString &phase() const { return m_phase; }
    [[nodiscard]] int index() const { return m_session.index(); }
    [[nodiscard]] int cardCount() const { return int(m_session.cards().size()); }
    [[nodiscard]] int score() const { return m_session.correctCount(); }
    [[nodiscard]] QVariant exercise() const;
    [[nodiscard]] QString selectedOption() const { return m_session.selectedOption().value_or(QString()); }
    [[nodiscard]] QString clozeText() const { return m_session.clozeText(); }
    [[nodiscard]] QVariant verdict() const;
    [[nodiscard]] QString explanation() const { return m_session.explanation().value_or(QString()); }
    [[nodiscard]] bool canCheck() const;
    [[nodiscard]] bool isLastCard() const { return m_session.isLastCard(); }
    [[nodiscard]] bool finishing() const { return m_finishing; }
    [[nodiscard]] int remainingSeconds() const { return m_remainingSeconds; }
    [[nodiscard]] bool countdownRunning() const { return m_countdown.isActive(); }

    // Tests: another container, clock or timer source (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setClock(const Clock *clock) { m_clock = clock; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    // An option tapped; nothing once the card is graded.
    Q_INVOKABLE void choose(const QString &option);
    // Every edit of the fill-in field.
    Q_INVOKABLE void setClozeText(const QString &text);
    // "Check": grades the answer given, plays its sound and shows the verdict.
    Q_INVOKABLE void validate();
    // "Next card" or "Finish" after a graded card: the place is stored first.
    Q_INVOKABLE void nextOrFinish();
    // Starts again after a failed or empty start.
    Q_INVOKABLE void retry();
    // The back arrow: the level's configuration; the session is dropped.
    Q_INVOKABLE void back();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void levelChanged();
    void stateChanged();
    void countdownChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] const Clock &clock() const { return m_clock ? *m_clock : systemClock(); }
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }
    [[nodiscard]] QCoro::Task<void> bootstrap();
    void redirectLocked();
    void tick();
    void finish(bool poolCompleted);
    void setPhase(const QString &phase);

    QString m_level = QStringLiteral("1");
    bool m_timed = false;
    bool m_completed = false;
    QString m_phase = QStringLiteral("starting");
    GrammarQcmSession m_session;
    QDateTime m_startedAt;
    bool m_finishing = false;
    int m_durationMinutes = 5;
    int m_remainingSeconds = 0;
    int m_generation = 0;
    TimerHandle m_countdown;
    TimerHandle m_redirect;
    ProviderContainer *m_container = nullptr;
    const Clock *m_clock = nullptr;
    TimerSource *m_timers = nullptr;
};

} // namespace vesk
