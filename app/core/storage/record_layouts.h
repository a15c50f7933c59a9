#pragma once

#include "core/storage/ordered_json_object.h"

// The member order of the shared records as the stores write them.
namespace vesk::record_layouts {

// ExerciseAttempt: "id", "date", "dateLabel", "score", "feedback", "durationSeconds".
[[nodiscard]] const QStringList &exerciseAttemptKeys();
[[nodiscard]] const ordered_json::Layout &exerciseAttempt();
// ExerciseType: "id", "title", "subtitle", "prompt", "imagePath", "progress", "part",
// "durationMinutes", "playsAllowed".
[[nodiscard]] const ordered_json::Layout &exerciseType();
// A correction row of the reading and Sprachbausteine results: "prompt", "userAnswerLabel",
// "expectedAnswerLabel", "isCorrect".
[[nodiscard]] const ordered_json::Layout &correctionRow();

} // namespace vesk::record_layouts
