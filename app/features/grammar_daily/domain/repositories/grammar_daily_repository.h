#pragma once

#include "features/grammar_daily/domain/entities/grammar_daily_entities.h"
#include "shared/models/exercise_attempt.h"
#include "shared/models/exercise_type.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace vesk {

// One QCM session of the server's history: its level and how many questions it answered.
struct GrammarPracticeSessionTotal {
    QString levelId;
    int total = 0;

    bool operator==(const GrammarPracticeSessionTotal &) const = default;
};

// The grammar of the day: the "/api/grammar/..." endpoints and the grammar stores on the device.
// Reads fail with the HTTP client's error, a StateError for an empty body or a json::JsonError
// for an answer that cannot be read.
class GrammarDailyRepository {
public:
    virtual ~GrammarDailyRepository() = default;

    [[nodiscard]] virtual QCoro::Task<GrammarDailyTopic> getOfTheDay() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<GrammarDailyExercise>> getExercisesOfTheDay() = 0;
    // An empty difficulty counts as "easy".
    [[nodiscard]] virtual QCoro::Task<QList<GrammarDailyExercise>> getPracticeExercises(QString difficulty) = 0;
    // Never fails: the default levels stand for any failure.
    [[nodiscard]] virtual QCoro::Task<QList<GrammarPracticeLevel>> getPracticeLevels() = 0;
    // The topic with its lesson completed; offline (or when the server cannot take it now: 408,
    // 429, 5xx), the completion waits in the submit queue.
    [[nodiscard]] virtual QCoro::Task<GrammarDailyTopic> completeLesson() = 0;
    // Every failure reaches the caller; nothing is queued.
    [[nodiscard]] virtual QCoro::Task<GrammarPracticeSubmitResult> submitPracticeSession(
        QMap<QString, QString> answers, QString attemptId, QString difficulty, int durationSeconds)
        = 0;
    // Puts the same submission in the shared submit queue, to be sent when the connection
    // returns (a new attempt id when `attemptId` is empty). Store errors reach the caller.
    virtual void queuePracticeSession(
        const QMap<QString, QString> &answers, const QString &attemptId, const QString &difficulty, int durationSeconds)
        = 0;
    [[nodiscard]] virtual QCoro::Task<QList<ExerciseAttempt>> getPracticeSessions() = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<GrammarDailyResultArgs>> getPracticeSessionResult(QString attemptId)
        = 0;
    // The server's QCM sessions of a known level, as level and number of answered questions.
    [[nodiscard]] virtual QCoro::Task<QList<GrammarPracticeSessionTotal>> getPracticeSessionTotals() { co_return {}; }
    // The stored attempt, put first in the daily attempts.
    virtual ExerciseAttempt saveSessionAttempt(int durationSeconds, const QString &feedback, int score) = 0;
    [[nodiscard]] virtual QList<ExerciseAttempt> getAttempts() = 0;
    // Reads the stored attempts on a worker ahead of the next getAttempts or saveSessionAttempt.
    virtual void readAttemptsAhead() { }
    // The two tracks with German texts, without a request.
    [[nodiscard]] virtual QList<ExerciseType> getChoiceTypes() = 0;
};

} // namespace vesk
