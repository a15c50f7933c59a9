#pragma once

#include "shared/models/exercise_attempt.h"

#include <QJsonObject>
#include <QList>

#include <optional>

namespace vesk {

// One session record of the server's history as an attempt. Each field takes the first key
// present (not null) of its alternatives; the score is clamped to 0..100. Throws
// json::JsonError for a present value of the wrong kind.
[[nodiscard]] ExerciseAttempt exerciseAttemptFromSessionJson(const QJsonObject &json);

// A copy ordered by date text, newest first; attempts without a date come last.
[[nodiscard]] QList<ExerciseAttempt> sortAttemptsNewestFirst(QList<ExerciseAttempt> attempts);

// A Teil's last score ("lastScore", else "last_score") clamped to 0..100; nullopt unless it
// is a number.
[[nodiscard]] std::optional<int> lastScoreFromTeilJson(const QJsonObject &json);

} // namespace vesk
