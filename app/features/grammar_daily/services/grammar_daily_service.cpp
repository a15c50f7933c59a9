/*
 * Stands between the grammar pages and their data. The plain reads and writes go straight to the
 * repository, while QCM practice joins the repository with two stores on the device, one for
 * progress and completed levels, one for finished sessions. A finished session goes to the server
 * first and is graded on the device when that fails. Lists of sessions and completed levels start
 * from what either side has, with a limit on the wait for the server, so that the device's data
 * still gives an answer when the server does not.
 */
#include "features/grammar_daily/services/grammar_daily_service.h"

#include "core/network/transport/http_client_error.h"
#include "core/session/session_bond.h"
#include "core/sync/remote_submit.h"
#include "core/utils/with_timeout.h"
#include "features/grammar_daily/utils/grammar_complete_explanation.h"
#include "features/grammar_daily/utils/grammar_qcm_level_unlock.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vesk {

namespace {

using namespace std::chrono_literals;

constexpr auto topicWait = 4s;
constexpr auto sessionsWait = 6s;
constexpr qsizetype longExplanation = 80;

// True when at least one explanation looks cut: 80 or more characters after trimming, all on one
// line. getPlayableQcmExercises uses it to avoid asking for the topic when there is nothing to
// complete.
bool hasLongOneLineExplanation(const QList<GrammarDailyExercise> &exercises)
{
    return std::any_of(exercises.begin(), exercises.end(), [](const GrammarDailyExercise &exercise) {
        const QString explanation = exercise.explanationFr.trimmed();
        return explanation.size() >= longExplanation && !explanation.contains(QLatin1Char('\n'))
            && !explanation.contains(QLatin1Char('\r'));
    });
}

// Shared by the grading of a single answer and of a whole session, so both judge alike. " Der
// Hund" matches "der hund", but "derhund" does not, since inner spaces count.
bool isRightAnswer(const QString &answer, const QString &expected)
{
    return answer.trimmed().toLower() == expected.trimmed().toLower();
}

// Dates are compared as text, which follows time as long as they share one ISO format and time
// zone. An attempt without a date counts as an empty text and goes last; the stable sort keeps
// equal dates in their former order.
void sortByDateDescending(QList<ExerciseAttempt> &attempts)
{
    std::stable_sort(attempts.begin(), attempts.end(), [](const ExerciseAttempt &a, const ExerciseAttempt &b) {
        return a.date.value_or(QString()) > b.date.value_or(QString());
    });
}

} // namespace

// The timer source is held by reference, so it must outlive the service.
GrammarDailyService::GrammarDailyService(std::shared_ptr<GrammarDailyRepository> repository,
    GrammarQcmProgressLocalStorage progress, GrammarQcmHistoryLocalStorage history, TimerSource &timers)
    : m_repository(std::move(repository))
    , m_progress(std::move(progress))
    , m_history(std::move(history))
    , m_timers(timers)
{
}

QCoro::Task<GrammarDailyTopic> GrammarDailyService::getOfTheDay()
{
    co_return co_await m_repository->getOfTheDay();
}

QCoro::Task<QList<GrammarDailyExercise>> GrammarDailyService::getExercisesOfTheDay()
{
    co_return co_await m_repository->getExercisesOfTheDay();
}

// The text is taken by value, as in the other coroutines here: a reference could dangle once the
// call is suspended and the caller has moved on.
QCoro::Task<QList<GrammarDailyExercise>> GrammarDailyService::getPracticeExercises(QString difficulty)
{
    co_return co_await m_repository->getPracticeExercises(std::move(difficulty));
}

QCoro::Task<QList<GrammarPracticeLevel>> GrammarDailyService::getPracticeLevels()
{
    co_return co_await m_repository->getPracticeLevels();
}

QCoro::Task<GrammarDailyTopic> GrammarDailyService::completeLesson()
{
    co_return co_await m_repository->completeLesson();
}

QList<ExerciseType> GrammarDailyService::getChoiceTypes()
{
    return m_repository->getChoiceTypes();
}

QList<ExerciseAttempt> GrammarDailyService::getAttempts()
{
    return m_repository->getAttempts();
}

ExerciseAttempt GrammarDailyService::saveSessionAttempt(int durationSeconds, const QString &feedback, int score)
{
    return m_repository->saveSessionAttempt(durationSeconds, feedback, score);
}

void GrammarDailyService::readStoresAhead()
{
    // A read ahead that cannot start leaves the work to the calls that need it.
    try {
        m_repository->readAttemptsAhead();
        m_history.readAhead();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar: the stored attempts could not be read ahead:" << error.what();
    }
}

QCoro::Task<GrammarPracticeSubmitResult> GrammarDailyService::submitPracticeSession(
    QMap<QString, QString> answers, QString attemptId, QString difficulty, int durationSeconds)
{
    co_return co_await m_repository->submitPracticeSession(
        std::move(answers), std::move(attemptId), std::move(difficulty), durationSeconds);
}

// ---- QCM

QCoro::Task<QList<GrammarDailyExercise>> GrammarDailyService::getPlayableQcmExercises(QString levelId)
{
    // A failure here goes to the caller, since without exercises there is nothing to play. The
    // topic below is only an extra, so its failure is logged and the exercises are returned as
    // they came.
    QList<GrammarDailyExercise> exercises = co_await m_repository->getPracticeExercises(qcmDifficultyForLevel(levelId));
    if (!hasLongOneLineExplanation(exercises))
        co_return exercises;
    std::optional<GrammarDailyTopic> topic;
    try {
        topic = co_await withTimeout(m_repository->getOfTheDay(), topicWait, m_timers);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar: cut explanations stay cut, no topic:" << error.what();
    }
    if (!topic)
        co_return exercises;
    const QStringList rules{topic->ruleFr, topic->ruleDe};
    // Once the topic is there, every explanation goes through the completion, not just the long
    // ones that caused the topic to be fetched.
    for (auto &exercise : exercises)
        exercise = exercise.withExplanationFr(completeGrammarExplanation(exercise.explanationFr, rules));
    co_return exercises;
}

QCoro::Task<int> GrammarDailyService::qcmBandTotal(QString levelId)
{
    // Counts the same list that is played, so the total agrees with the cards shown. A failed
    // fetch reaches the caller as an exception, not as 0.
    const auto exercises = co_await getPlayableQcmExercises(std::move(levelId));
    co_return static_cast<int>(exercises.size());
}

GrammarSubmitResult GrammarDailyService::gradeQcmAnswer(const QString &answer, const GrammarDailyExercise &exercise)
{
    // The explanation is returned for right and wrong answers alike.
    return GrammarSubmitResult{
        .isCorrect = isRightAnswer(answer, exercise.answer), .explanation = exercise.explanationFr};
}

// Tries three steps in order: post the session, queue it if the failure was a passing one, and
// grade it on the device. The later steps run after the handlers because co_await is not allowed
// inside a catch block; the flag carries the decision out.
QCoro::Task<GrammarPracticeSubmitResult> GrammarDailyService::finishQcmSession(
    QMap<QString, QString> answers, QString attemptId, int durationSeconds, QString levelId, int questionCount)
{
    const QString difficulty = qcmDifficultyForLevel(levelId);
    // Taken before the wait, because the learner may sign out and another sign in while the post
    // is under way.
    const SessionBond bond = SessionBond::current();
    bool queue = false;
    try {
        // The arguments are copied, not moved, because queueing and local grading still need them
        // if the post fails.
        co_return co_await m_repository->submitPracticeSession(answers, attemptId, difficulty, durationSeconds);
    } catch (const HttpClientError &error) {
        // No answer came, or the server could not take it now: the session must still reach the
        // server later, like every other module's submission. A refusal is final and is not sent again.
        queue = waitsInQueue(error);
        qWarning().noquote() << "Grammar: the QCM session was not accepted, graded on the device:" << error.what();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar: the QCM session was not accepted, graded on the device:" << error.what();
    }
    // Never into the queue of a learner who signed in since: that one's flush would send it.
    if (queue && !bond.anotherSessionSince()) {
        // A queue that cannot take the session must not cost the learner the result, so the error
        // is logged and grading goes on.
        try {
            m_repository->queuePracticeSession(answers, attemptId, difficulty, durationSeconds);
        } catch (const std::exception &error) {
            qWarning().noquote() << "Grammar: the QCM session could not be queued:" << error.what();
        }
    }
    co_return co_await localPracticeSubmitResult(std::move(answers), std::move(levelId), questionCount);
}

// Builds the result the server would otherwise have sent, from the exercises of the level. It
// catches its own failures, which lets finishQcmSession return a result even with no exercises at
// hand.
QCoro::Task<GrammarPracticeSubmitResult> GrammarDailyService::localPracticeSubmitResult(
    QMap<QString, QString> answers, QString levelId, int questionCount)
{
    GrammarPracticeSubmitResult result;
    int correct = 0;
    try {
        const auto exercises = co_await getPlayableQcmExercises(levelId);
        QHash<QString, GrammarDailyExercise> byId;
        for (const auto &exercise : exercises)
            byId.insert(exercise.id, exercise);
        for (auto it = answers.begin(); it != answers.end(); ++it) {
            const auto found = byId.constFind(it.key());
            // An answer whose exercise is not in the list gets no answer key and cannot count as
            // correct, yet it still counts in the total below.
            if (found == byId.constEnd())
                continue;
            result.answerKey.insert(it.key(), found->answer);
            if (isRightAnswer(it.value(), found->answer))
                ++correct;
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar: no exercises to grade the QCM session with:" << error.what();
        // Drops anything gathered before the failure, so the result is a plain 0 with an empty
        // answer key.
        result.answerKey.clear();
        correct = 0;
    }
    // Without answers the question count stands in, raised to at least 1 so that the division
    // below never divides by zero. With 7 correct of 9 answers the score is 77.8, rounded to 78.
    const int total = answers.isEmpty() ? std::max(questionCount, 1) : static_cast<int>(answers.size());
    result.score = static_cast<int>(std::lround(static_cast<double>(correct) * 100.0 / total));
    result.correctCount = correct;
    result.total = total;
    co_return result;
}

void GrammarDailyService::saveQcmResult(const QString &attemptId, const GrammarDailyResultArgs &result)
{
    ExerciseAttempt attempt;
    attempt.id = attemptId;
    // UTC with milliseconds gives these dates one fixed form, which the sorting by text relies on.
    attempt.date = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    attempt.score = result.scorePercent;
    attempt.feedback = result.remark;
    attempt.durationSeconds = result.durationSeconds;
    // The summary feeds the history list; the full result is what getPracticeSessionResult looks
    // up later by attempt id.
    m_history.save(attempt, result);
}

QList<ExerciseAttempt> GrammarDailyService::getLocalPracticeSessions() const
{
    QList<ExerciseAttempt> attempts = m_history.attempts();
    sortByDateDescending(attempts);
    return attempts;
}

QCoro::Task<QList<ExerciseAttempt>> GrammarDailyService::getPracticeSessions()
{
    QList<ExerciseAttempt> merged;
    // A failure leaves the list empty, and the merge below then yields the local sessions alone.
    try {
        merged = co_await withTimeout(m_repository->getPracticeSessions(), sessionsWait, m_timers);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar: the server's QCM sessions could not be read:" << error.what();
    }
    for (const auto &local : getLocalPracticeSessions()) {
        const auto same = std::find_if(
            merged.begin(), merged.end(), [&local](const ExerciseAttempt &server) { return server.id == local.id; });
        // The local copy takes the place of the server's session with the same id, so a session
        // known to both appears once.
        if (same != merged.end())
            *same = local;
        else
            merged.append(local);
    }
    // Sorted again because local sessions without a match were appended at the end, whatever their
    // date.
    sortByDateDescending(merged);
    co_return merged;
}

QCoro::Task<std::optional<GrammarDailyResultArgs>> GrammarDailyService::getPracticeSessionResult(QString attemptId)
{
    // A result stored on the device is returned without asking the server. Only the server's call
    // can fail towards the caller.
    if (auto stored = m_history.result(attemptId))
        co_return stored;
    co_return co_await m_repository->getPracticeSessionResult(std::move(attemptId));
}

int GrammarDailyService::qcmNextIndex(const QString &levelId) const
{
    return m_progress.nextIndex(levelId);
}

void GrammarDailyService::setQcmNextIndex(const QString &levelId, int index)
{
    m_progress.setNextIndex(levelId, index);
}

int GrammarDailyService::qcmProgressPercent(const QString &levelId, int total) const
{
    return m_progress.progressPercent(levelId, total);
}

void GrammarDailyService::markQcmLevelCompleted(const QString &levelId)
{
    m_progress.markLevelCompleted(levelId);
}

QSet<QString> GrammarDailyService::loadCompletedQcmLevelIds() const
{
    // Kept in a variable because begin and end must come from the same list.
    const QStringList ids = m_progress.completedLevelIds();
    return QSet<QString>(ids.begin(), ids.end());
}

QCoro::Task<QSet<QString>> GrammarDailyService::syncCompletedQcmLevelIds(QHash<QString, int> totals)
{
    QSet<QString> completed = loadCompletedQcmLevelIds();
    // With every level marked, the server is not asked. This also holds for empty totals, since
    // all_of is true for an empty range.
    const bool allMarked = std::all_of(totals.keyBegin(), totals.keyEnd(),
        [&completed](const QString &levelId) { return completed.contains(levelId); });
    if (allMarked)
        co_return completed;
    QList<GrammarPracticeSessionTotal> sessions;
    try {
        sessions = co_await withTimeout(m_repository->getPracticeSessionTotals(), sessionsWait, m_timers);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar: the server's QCM sessions could not be read:" << error.what();
        co_return completed;
    }
    for (const GrammarPracticeSessionTotal &session : sessions) {
        // A level missing from the totals gives 0 cards, and the check for at least 1 then keeps
        // it from being marked by any session.
        const int cards = totals.value(session.levelId);
        // Only the number of answers matters, not the score: for a level of 12 cards a session of
        // 12 completes it and one of 11 does not. The last check avoids marking a level again for
        // each further full session.
        if (cards >= 1 && session.total >= cards && !completed.contains(session.levelId)) {
            markQcmLevelCompleted(session.levelId);
            // The set is updated along with the store, so the returned levels include those just
            // marked.
            completed.insert(session.levelId);
        }
    }
    co_return completed;
}

bool GrammarDailyService::isQcmLevelUnlocked(const QString &levelId) const
{
    // The marks are read anew on each call, so a level completed a moment ago already counts.
    return isLevelUnlocked(levelId, loadCompletedQcmLevelIds());
}

} // namespace vesk
