/*
 * Runs one QCM session, from loading a level's cards to storing and showing the result.
 * bootstrap() checks the lock, fetches the cards and enters the "card" phase; from there the
 * learner chooses or types, validate() grades, and nextOrFinish() stores the place and moves on.
 * The last card and the countdown both end in finish(), which runs once per page because
 * m_finishing is never cleared. The card, answer and grade live in m_session, and the getters read
 * them from there after each stateChanged. Container, clock and timers can be replaced, but only
 * before componentComplete() uses them.
 */
#include "features/grammar_daily/presentation/controllers/grammar_qcm_exercise_controller.h"

#include "features/grammar_daily/presentation/controllers/grammar_qcm_levels_controller.h"

#include "core/providers/feedback_sound_provider.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/sync/attempt_id.h"
#include "core/utils/feedback_sound_service.h"
#include "core/utils/run_detached.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"
#include "features/grammar_daily/services/grammar_daily_service.h"
#include "features/grammar_daily/utils/grammar_qcm_level_unlock.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

namespace {

using namespace std::chrono_literals;

// Owns copies of all it needs, because the page that starts it is left while the answers are still
// on their way.
QCoro::Task<void> sendSession(std::shared_ptr<GrammarDailyService> service, QMap<QString, QString> answers,
    QString attemptId, int durationSeconds, QString levelId, int total)
{
    // The service never fails and queues what it cannot send; its answer is not needed here.
    (void)co_await service->finishQcmSession(
        std::move(answers), std::move(attemptId), durationSeconds, std::move(levelId), total);
}

} // namespace

GrammarQcmExerciseController::GrammarQcmExerciseController(QObject *parent)
    : QObject(parent)
{
}

GrammarQcmExerciseController::~GrammarQcmExerciseController() = default;

void GrammarQcmExerciseController::setLevel(const QString &level)
{
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
}

void GrammarQcmExerciseController::setTimed(bool timed)
{
    if (m_timed == timed)
        return;
    m_timed = timed;
    Q_EMIT levelChanged();
}

int GrammarQcmExerciseController::levelNumber() const
{
    return qcmLevelNumber(m_level);
}

// Nothing outside the "card" phase, even if the session still holds cards.
QVariant GrammarQcmExerciseController::exercise() const
{
    const GrammarDailyExercise *card = m_phase == QLatin1String("card") ? m_session.current() : nullptr;
    return card ? QVariant::fromValue(*card) : QVariant();
}

// An invalid QVariant means not graded yet, which QML can tell apart from a grade of false.
QVariant GrammarQcmExerciseController::verdict() const
{
    const auto &grade = m_session.lastCorrect();
    return grade ? QVariant(*grade) : QVariant();
}

// An answer can be checked once: as soon as there is a grade this turns false and stays so until
// the session moves to another card.
bool GrammarQcmExerciseController::canCheck() const
{
    return m_phase == QLatin1String("card") && !m_session.lastCorrect() && m_session.currentAnswer().has_value();
}

ProviderContainer *GrammarQcmExerciseController::container() const
{
    return m_container ? m_container : appContainer();
}

// The session's duration is counted from here, so the time spent loading the cards is part of it.
void GrammarQcmExerciseController::componentComplete()
{
    m_completed = true;
    m_startedAt = clock().nowUtc();
    runDetached(bootstrap(), bootstrapTaskName);
}

void GrammarQcmExerciseController::setPhase(const QString &phase)
{
    m_phase = phase;
    Q_EMIT stateChanged();
}

// Loads the session under a new generation number. After each wait it returns if the controller is
// gone or a later bootstrap has begun, and only then uses members again. The level is copied first
// so that the lock check, the level record and the cards all concern the same one.
QCoro::Task<void> GrammarQcmExerciseController::bootstrap()
{
    const QPointer<GrammarQcmExerciseController> self(this);
    const int generation = ++m_generation;
    ProviderContainer *providers = container();
    if (!providers)
        co_return;
    const QString level = m_level;
    try {
        const auto service = providers->read(grammarDailyServiceProvider);
        // The session's end saves into both.
        service->readStoresAhead();
        // This runs before the first wait, so it can still be inside the page's creation; that is
        // why the redirect goes through a timer.
        if (!service->isQcmLevelUnlocked(level)) {
            setPhase(QStringLiteral("locked"));
            redirectLocked();
            co_return;
        }
        const QList<GrammarPracticeLevel> levels = co_await service->getPracticeLevels();
        if (!self || self->m_generation != generation)
            co_return;
        // The first record that matches by id or by difficulty gives the minutes. Without a match
        // the default of 5 stays.
        const QString difficulty = qcmDifficultyForLevel(level);
        for (const auto &candidate : levels) {
            if (candidate.id == level || candidate.difficulty == difficulty) {
                m_durationMinutes = candidate.durationMinutes;
                break;
            }
        }
        QList<GrammarDailyExercise> cards = co_await service->getPlayableQcmExercises(level);
        if (!self || self->m_generation != generation)
            co_return;
        // A true answer means the stored place no longer holds, so it is put back to 0 to agree
        // with the session.
        if (m_session.start(std::move(cards), service->qcmNextIndex(level)))
            service->setQcmNextIndex(level, 0);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar QCM: the session could not start:" << error.what();
        // The exception may arrive after the page has closed or another start has begun; neither
        // may then be set to "failed".
        if (self && self->m_generation == generation)
            self->setPhase(QStringLiteral("failed"));
        co_return;
    }
    // A level without cards shows its empty state and runs no countdown: a session with nothing
    // to answer is never stored as a result.
    const bool empty = m_session.cards().isEmpty();
    setPhase(empty ? QStringLiteral("empty") : QStringLiteral("card"));
    // A countdown left from an earlier start must not tick alongside the new one.
    m_countdown.cancel();
    if (m_timed && !empty) {
        // A level of 5 minutes starts at 300 seconds.
        m_remainingSeconds = m_durationMinutes * 60;
        m_countdown = timers().periodic(1s, [this] { tick(); });
    }
    Q_EMIT countdownChanged();
}

void GrammarQcmExerciseController::redirectLocked()
{
    // After the frame, so the notice and the move never land inside the page's own creation.
    m_redirect = timers().singleShot(0ms, [this] {
        GrammarQcmLevelsController::showLockedNotice();
        if (auto *router = rootNavigator().router())
            router->goNamed(levelsRouteName);
    });
}

// Called once a second. The tick that brings the count to 0 only shows it, and the one after ends
// the session. finish(false) leaves the level not completed and the place where the last graded
// card put it, so the learner can resume there.
void GrammarQcmExerciseController::tick()
{
    if (m_remainingSeconds > 0) {
        --m_remainingSeconds;
        Q_EMIT countdownChanged();
        return;
    }
    m_countdown.cancel();
    Q_EMIT countdownChanged();
    finish(false);
}

void GrammarQcmExerciseController::choose(const QString &option)
{
    if (m_phase != QLatin1String("card") || m_finishing)
        return;
    m_session.choose(option);
    Q_EMIT stateChanged();
}

// An unchanged text emits nothing, so a field that writes back the text it was just given sets off
// no further round of signals.
void GrammarQcmExerciseController::setClozeText(const QString &text)
{
    if (m_phase != QLatin1String("card") || text == m_session.clozeText())
        return;
    m_session.setClozeText(text);
    Q_EMIT stateChanged();
}

// grade() gives nothing when there is no answer to grade, and then neither the sound plays nor the
// state changes.
void GrammarQcmExerciseController::validate()
{
    if (m_phase != QLatin1String("card") || m_finishing)
        return;
    const std::optional<GrammarSubmitResult> graded = m_session.grade();
    if (!graded)
        return;
    if (ProviderContainer *providers = container())
        providers->read(feedbackSoundServiceProvider)->answer(graded->isCorrect);
    Q_EMIT stateChanged();
}

// nextIndex() has no value until the card can be left, so an early press does nothing. The place
// is stored before moving on, which lets a session dropped later resume at the next card. If
// storing fails it is only logged and the learner continues.
void GrammarQcmExerciseController::nextOrFinish()
{
    const std::optional<int> next = m_session.nextIndex();
    ProviderContainer *providers = container();
    if (!next || m_finishing || !providers)
        return;
    try {
        providers->read(grammarDailyServiceProvider)->setQcmNextIndex(m_level, *next);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar QCM: the place could not be kept:" << error.what();
    }
    // With 10 cards, a next index of 10 lies past the last one: the pool is done, and advance()
    // must not be called.
    if (*next >= m_session.cards().size()) {
        finish(true);
        return;
    }
    m_session.advance();
    Q_EMIT stateChanged();
}

// Ends the session: it freezes the state, works out the score and result, stores them, and opens
// the result page. Needs a container; without one it returns before m_finishing is set, so a later
// call can still end the session.
void GrammarQcmExerciseController::finish(bool poolCompleted)
{
    ProviderContainer *providers = container();
    if (m_finishing || !providers)
        return;
    // Set before any signal goes out, so that a second press or a late tick finds the session
    // already ending.
    m_finishing = true;
    m_countdown.cancel();
    Q_EMIT stateChanged();
    Q_EMIT countdownChanged();

    // A device clock set back during the session would give a negative time; it counts as 0.
    const int durationSeconds = int(qMax<qint64>(0, m_startedAt.secsTo(clock().nowUtc())));
    const int total = m_session.total();
    const int score = m_session.scorePercent();
    // One id ties together the stored result, the answers sent and the result page's route.
    const QString attemptId = newAttemptId();
    const QString remark = qtTrId(grammarQcmRemarkId(score));
    const GrammarDailyResultArgs result = m_session.result(m_level, durationSeconds, remark);
    try {
        const auto service = providers->read(grammarDailyServiceProvider);
        // Only a pool worked through to its end completes the level and moves its place to the
        // total; a session that ran out of time keeps its place.
        if (poolCompleted) {
            service->markQcmLevelCompleted(m_level);
            service->setQcmNextIndex(m_level, total);
        }
        (void)service->saveSessionAttempt(durationSeconds, remark, score);
        if (score >= 60)
            providers->read(feedbackSoundServiceProvider)->play(FeedbackSound::complete);
        service->saveQcmResult(attemptId, result);
        // A countdown can run out before anything is answered. The result is still stored, but
        // there is nothing to send.
        if (!m_session.answers().isEmpty()) {
            runDetached(sendSession(service, m_session.answers(), attemptId, durationSeconds, m_level, total),
                QStringLiteral("grammar QCM send"));
        }
    } catch (const std::exception &error) {
        // The result is still shown: the learner never stays on a session that cannot end.
        qWarning().noquote() << "Grammar QCM: the result could not be stored:" << error.what();
    }
    // Dropped only after the saves above, so that what is read next includes this session.
    providers->invalidate(grammarDailyAttemptsProvider);
    providers->invalidate(grammarPracticeSessionsProvider);
    if (auto *router = rootNavigator().router()) {
        // The result travels with the route as well, so the page can show it even when storing it
        // failed.
        router->goNamed(resultRouteName, {},
            {{QStringLiteral("attemptId"), attemptId}, {QStringLiteral("level"), m_level}},
            QVariant::fromValue(result));
    }
}

// Allowed only from the two phases that have no running session; a session in progress cannot be
// restarted by this.
void GrammarQcmExerciseController::retry()
{
    if (m_phase != QLatin1String("failed") && m_phase != QLatin1String("empty"))
        return;
    setPhase(QStringLiteral("starting"));
    runDetached(bootstrap(), bootstrapTaskName);
}

void GrammarQcmExerciseController::back()
{
    // Stopped before leaving, or a tick during the move could end the session and open a result.
    m_countdown.cancel();
    if (auto *router = rootNavigator().router())
        router->goNamed(configRouteName, {}, {{QStringLiteral("level"), m_level}});
}

} // namespace vesk
