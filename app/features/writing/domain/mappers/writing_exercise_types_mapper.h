#pragma once

#include "features/writing/domain/entities/writing_exercise_payload.h"
#include "shared/models/exercise_type.h"

#include <QHash>
#include <QList>

namespace vesk {

// The one Teil card the repository makes of a task: id "1", always 30 minutes.
[[nodiscard]] ExerciseType exerciseTypeFromWritingPayload(const WritingExercisePayload &payload);
// The picture of a card that has none of its own.
[[nodiscard]] QString writingModuleImageFallback();
[[nodiscard]] QList<ExerciseType> exerciseTypesWithModuleImageFallback(QList<ExerciseType> types);
// Each card's progress from `progressById` (its own when the map has none), clamped to 0..100.
[[nodiscard]] QList<ExerciseType> exerciseTypesWithLocalProgress(
    QList<ExerciseType> types, const QHash<QString, int> &progressById);

} // namespace vesk
