#pragma once

#include "features/grammar_daily/domain/entities/grammar_daily_entities.h"
#include "features/grammar_daily/domain/repositories/grammar_daily_repository.h"
#include "shared/models/exercise_attempt.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The grammar endpoints' JSON as the repository reads and writes it. Texts are read "as text"
// (any value's text form; missing or null is absent); integers strictly: a present value that
// is no number throws json::JsonError, which fails the whole answer.
namespace vesk::grammar_wire {

// GET "/api/grammar/of-the-day": {"topic", "progress", "day"}; a missing member counts as {}.
[[nodiscard]] GrammarDailyTopic topicFromOfTheDayJson(const QJsonObject &body);

// One exercise of the day: its "status" decides locked, unlocked or completed.
[[nodiscard]] GrammarDailyExercise exerciseFromOfTheDayJson(const QJsonObject &json);
// One practice exercise: always unlocked; an empty "answer" is taken from "correctOptionId".
[[nodiscard]] GrammarDailyExercise exerciseFromPracticeJson(const QJsonObject &json);
// The object items of "exercises" (none when it is missing or no list).
[[nodiscard]] QList<GrammarDailyExercise> exercisesOfTheDay(const QJsonObject &body);
[[nodiscard]] QList<GrammarDailyExercise> practiceExercises(const QJsonObject &body);

// The display text of one option: an object's "content", else "text", "label", "id"; the text
// of any other value; empty for null.
[[nodiscard]] QString optionDisplayText(const QJsonValue &option);

// The three levels "1" easy 5, "2" medium 7, "3" hard 10.
[[nodiscard]] QList<GrammarPracticeLevel> defaultPracticeLevels();
// GET "/api/grammar/levels". Never throws: an answer without levels, or one that cannot be
// read, gives the default levels.
[[nodiscard]] QList<GrammarPracticeLevel> practiceLevelsFromJson(const QJsonValue &body);

// POST "/api/grammar/practice/submit": "answers", "difficulty", "durationSeconds", then
// "attemptId" unless the id is empty, in this order.
[[nodiscard]] QJsonObject practiceSubmitBody(
    const QMap<QString, QString> &answers, const QString &attemptId, const QString &difficulty, int durationSeconds);
[[nodiscard]] QByteArray practiceSubmitBodyText(const QJsonObject &body);
[[nodiscard]] GrammarPracticeSubmitResult practiceSubmitResultFromJson(const QJsonObject &json);

// One session of GET "/api/grammar/practice/sessions" as a history attempt; `now` dates one
// that carries no date.
[[nodiscard]] ExerciseAttempt attemptFromPracticeSession(const QJsonObject &session, const QDateTime &nowUtc);
// The result of the first session whose "attemptId" is the wanted id (or, for a session without
// "attemptId", whose "id" is); none when no session matches.
[[nodiscard]] std::optional<GrammarDailyResultArgs> resultFromPracticeSessions(
    const QJsonValue &sessions, const QString &attemptId);

// Each session of a known difficulty with a "total", as its level and that total; the others are
// left out.
[[nodiscard]] QList<GrammarPracticeSessionTotal> totalsFromPracticeSessions(const QJsonValue &sessions);

// "easy" "1", "medium" "2", "hard" "3"; none for anything else.
[[nodiscard]] std::optional<QString> levelIdForDifficulty(const QString &difficulty);

} // namespace vesk::grammar_wire
