#pragma once

#include "features/reading/domain/entities/reading_exercise_payload.h"
#include "features/reading/domain/entities/reading_submission.h"

#include <QMap>
#include <QString>

namespace vesk {

// One hub card per slot, in slot order: the trimmed label (else "Teil <position>"), the
// instruction as prompt, the module's image, the Teil's progress clamped to 0..100, and
// 15 minutes for the Teil 1 and 2 kinds, 20 for the Teil 3 kind, whatever the position.
[[nodiscard]] ReadingExerciseTypesResult exerciseTypesFromPayload(const ReadingExercisePayload &payload);
[[nodiscard]] ReadingExerciseTypesResult exerciseTypesFromPayload(
    const ReadingExercisePayload &payload, const QMap<QString, int> &progressByTeilId);

} // namespace vesk
