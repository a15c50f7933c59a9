#pragma once

#include "features/writing/domain/entities/writing_correction_result.h"
#include "features/writing/domain/entities/writing_exercise_payload.h"
#include "shared/models/exercise_type.h"

#include <QList>
#include <QString>

namespace vesk::ProductTourModuleFixtures {

// What the writing providers serve while the product tour runs.
[[nodiscard]] QList<ExerciseType> writingExerciseTypes();
// The one constant writing task of the tour, whatever the Teil.
[[nodiscard]] WritingExercisePayload writingExerciseFor(const QString &teilId);
// The sample correction of the tour's result page: attempt "product-tour-writing", score 72.
[[nodiscard]] WritingCorrectionResult writingCorrection();
// The attempt and Teil under which the tour's result page shows that correction.
inline constexpr auto writingCorrectionAttemptId = "product-tour-writing";
inline constexpr auto writingCorrectionTeilId = "1";
[[nodiscard]] bool isWritingCorrectionKey(const QString &attemptId, const QString &teilId);

} // namespace vesk::ProductTourModuleFixtures
