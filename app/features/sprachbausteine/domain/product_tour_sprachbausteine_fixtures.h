#pragma once

#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_submission.h"

namespace vesk::ProductTourModuleFixtures {

// The gap text the product tour shows: one option gap in Teil 1, an empty Teil 2.
[[nodiscard]] SprachbausteineExercisePayload sprachbausteineExercise();
// Its two cards, without progress.
[[nodiscard]] SprachbausteineExerciseTypesResult sprachbausteineExerciseTypes();

} // namespace vesk::ProductTourModuleFixtures
