#pragma once

#include "features/listening/domain/entities/listening_exercise_payload.h"
#include "features/listening/domain/entities/listening_exercise_types_result.h"

#include <QString>

namespace vesk::ProductTourModuleFixtures {

// What the listening providers serve while the product tour runs.
[[nodiscard]] ListeningExerciseTypesResult listeningExerciseTypes();
// ListeningMockData's payload of the Teil, with the tour's own revision and duration 0.
[[nodiscard]] ListeningExercisePayload listeningExercise(const QString &teilId);

} // namespace vesk::ProductTourModuleFixtures
