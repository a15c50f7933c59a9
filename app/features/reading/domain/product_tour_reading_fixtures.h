#pragma once

#include "features/reading/domain/entities/reading_exercise_payload.h"
#include "features/reading/domain/entities/reading_submission.h"

namespace vesk::ProductTourModuleFixtures {

// The reading payload the product tour shows: one text and two titles, one e-mail question, an
// empty Teil 3.
[[nodiscard]] ReadingExercisePayload readingExercise();
// Its three cards, without progress.
[[nodiscard]] ReadingExerciseTypesResult readingExerciseTypes();

} // namespace vesk::ProductTourModuleFixtures
