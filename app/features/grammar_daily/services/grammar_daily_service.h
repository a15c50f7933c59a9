#pragma once

#include "core/utils/clock.h"
#include "features/grammar_daily/data/local/grammar_daily_local_stores.h"
#include "features/grammar_daily/domain/repositories/grammar_daily_repository.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>

#include <memory>

namespace vesk {

// What the grammar pages call: the repository's reads and writes, and QCM practice on the
// device (playable exercises, grading, a finished session's result, history, progress and
// unlocking). The caller keeps the service alive while its calls run.
class GrammarDailyService {
public:
    explicit GrammarDailyService(std::shared_ptr<GrammarDailyRepository> repository,
        GrammarQcmProgressLocalStorage progress = GrammarQcmProgressLocalStorage(),
        GrammarQcmHistoryLocalStorage history = GrammarQcmHistoryLocalStorage(), TimerSource &timers = systemTimers());

    [[nodiscard]] QCoro::Task<GrammarDailyTopic> getOfTheDay();
    [[nodiscard]] QCoro::Task<QList<GrammarDailyExercise>> getExercisesOfTheDay();
    [[nodiscard]] QCoro::Task<QList<GrammarDailyExercise>> getPracticeExercises(QString difficulty);
    [[nodiscard]] QCoro::Task<QList<GrammarPracticeLevel>> getPracticeLevels();
    [[nodiscard]] QCoro::Task<GrammarDailyTopic> completeLesson();
    [[nodiscard]] QList<ExerciseType> getChoiceTypes();
    [[nodiscard]] QList<ExerciseAttempt> getAttempts();
    ExerciseAttempt saveSessionAttempt(int durationSeconds, const QString &feedback, int score);
    // Reads the stored attempts and the QCM history on workers, so that the first list of them
    // and the first save of a session after start take none of that on the GUI thread. Called
    // where the module's pages open; what was read counts only where the stored texts are still
    // the ones read.
    void readStoresAhead();
    [[nodiscard]] QCoro::Task<GrammarPracticeSubmitResult> submitPracticeSession(
        QMap<QString, QString> answers, QString attemptId, QString difficulty, int durationSeconds);

    // The practice exercises of the level's difficulty; explanations cut from a rule of the
    // topic of the day get the whole rule back (the topic is waited for at most 4 s).
    [[nodiscard]] QCoro::Task<QList<GrammarDailyExercise>> getPlayableQcmExercises(QString levelId);
    [[nodiscard]] QCoro::Task<int> qcmBandTotal(QString levelId);
    // Right when both texts, trimmed and in lower case, are equal.
    [[nodiscard]] static GrammarSubmitResult gradeQcmAnswer(
        const QString &answer, const GrammarDailyExercise &exercise);
    // Posts the session; never fails. Where every submission would wait (no answer, 408, 429,
    // 5xx, the session just ended) the session waits in the shared submit queue under the same
    // attempt id; then, as after a refusal, the result comes from grading on the device.
    [[nodiscard]] QCoro::Task<GrammarPracticeSubmitResult> finishQcmSession(
        QMap<QString, QString> answers, QString attemptId, int durationSeconds, QString levelId, int questionCount);
    void saveQcmResult(const QString &attemptId, const GrammarDailyResultArgs &result);

    // The QCM history, newest date first.
    [[nodiscard]] QList<ExerciseAttempt> getLocalPracticeSessions() const;
    // The server's sessions (at most 6 s; a failure counts as none) with the local ones over
    // them by attempt id, newest date first.
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getPracticeSessions();
    [[nodiscard]] QCoro::Task<std::optional<GrammarDailyResultArgs>> getPracticeSessionResult(QString attemptId);

    [[nodiscard]] int qcmNextIndex(const QString &levelId) const;
    void setQcmNextIndex(const QString &levelId, int index);
    [[nodiscard]] int qcmProgressPercent(const QString &levelId, int total) const;
    void markQcmLevelCompleted(const QString &levelId);
    [[nodiscard]] QSet<QString> loadCompletedQcmLevelIds() const;
    // The completed levels, after marking on the device those the server's history shows
    // completed: a session of the level that answered all of its cards (`totals`, by level id).
    // The device's marks go with the logout wipe; the server's sessions stay. Its list is waited
    // for at most 6 s, and only while a level is not marked; without it, the device's marks.
    [[nodiscard]] QCoro::Task<QSet<QString>> syncCompletedQcmLevelIds(QHash<QString, int> totals);
    [[nodiscard]] bool isQcmLevelUnlocked(const QString &levelId) const;

private:
    [[nodiscard]] QCoro::Task<GrammarPracticeSubmitResult> localPracticeSubmitResult(
        QMap<QString, QString> answers, QString levelId, int questionCount);

    std::shared_ptr<GrammarDailyRepository> m_repository;
    GrammarQcmProgressLocalStorage m_progress;
    GrammarQcmHistoryLocalStorage m_history;
    TimerSource &m_timers;
};

} // namespace vesk
