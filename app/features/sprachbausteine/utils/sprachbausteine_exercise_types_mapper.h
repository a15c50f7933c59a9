#pragma once

#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_submission.h"

#include <QList>
#include <QString>

namespace vesk {

// The hub's cards "1" and "2" from the payload's Teile; progress clamped to 0..100, a duration
// below 1 minute shown as 18, a blank image replaced by the module's.
[[nodiscard]] SprachbausteineExerciseTypesResult exerciseTypesFromPayload(
    const SprachbausteineExercisePayload &payload, int teil1Progress = 0, int teil2Progress = 0);
[[nodiscard]] QList<ExerciseType> sprachbausteineExerciseTypesWithModuleImageFallback(QList<ExerciseType> types);
[[nodiscard]] QString sprachbausteineModuleImageFallback();

} // namespace vesk
