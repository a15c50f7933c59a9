#pragma once

#include "features/listening/domain/entities/listening_exercise_payload.h"
#include "features/listening/domain/entities/listening_exercise_types_result.h"
#include "features/product_tour/domain/entities/product_tour_state.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>

namespace vesk::ListeningExerciseRules {

// The time and the plays of one Teil: the payload's when it gives them, else the Teile list's
// row, else 10 minutes and two plays.
struct ExamRules {
    int minutes = 10;
    int playsAllowed = 2;
    bool operator==(const ExamRules &) const = default;
};
[[nodiscard]] ExamRules examRulesFor(const ListeningExercisePayload &payload, const std::optional<ExerciseType> &row);
// The first row of the list with that id.
[[nodiscard]] std::optional<ExerciseType> teilRowFor(const ListeningExerciseTypesResult &types, const QString &teilId);

// The Teil number in the title bar: the id read as an integer, 1 when it is none.
[[nodiscard]] int headerTeilNumber(const QString &teilId);
// "mm:ss", both padded: 600 is "10:00", 59 is "00:59".
[[nodiscard]] QString formatCountdown(int seconds);

// How long the attempt took: the used part of the exam time while its timer runs (it stops at
// the check), else the wall clock since the start, 0..24 h.
[[nodiscard]] int sessionDurationSeconds(int examMinutes, bool timed, bool examTimerRunning, int remainingSeconds,
    const QDateTime &startedAt, const QDateTime &now);

// Whether the running tour shows its listening exercise step.
[[nodiscard]] bool isTourAtExerciseStop(const ProductTourState &state);
// "+" for every question with an id: the tour's answers and its key.
[[nodiscard]] QMap<QString, QString> tourAnswers(const ListeningExercisePayload &payload);

} // namespace vesk::ListeningExerciseRules
