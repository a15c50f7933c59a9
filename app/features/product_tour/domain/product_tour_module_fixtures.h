#pragma once

#include "features/writing/domain/entities/writing_exercise_payload.h"
#include "shared/models/exercise_type.h"

#include <QList>

namespace vesk {

// The module content the tour shows instead of the learner's own.
class ProductTourModuleFixtures {
public:
    [[nodiscard]] static QList<ExerciseType> writingExerciseTypes();
    // The one constant writing task of the tour, whatever the Teil.
    [[nodiscard]] static WritingExercisePayload writingExerciseFor(const QString &teilId);
};

} // namespace vesk
