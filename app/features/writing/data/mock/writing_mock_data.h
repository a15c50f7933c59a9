#pragma once

#include "shared/models/exercise_attempt.h"
#include "shared/models/exercise_type.h"

#include <QList>

namespace vesk {

// What the writing module shows while the product tour runs: no request is made then.
class WritingMockData {
public:
    [[nodiscard]] static QList<ExerciseType> exerciseTypes();
    // Teil "1" and "2" have a history of their own; any other Teil none.
    [[nodiscard]] static QList<ExerciseAttempt> attemptsFor(const QString &teilId);
};

} // namespace vesk
