#pragma once

#include "features/listening/domain/entities/listening_exercise_payload.h"
#include "shared/models/exercise_attempt.h"
#include "shared/models/exercise_type.h"

#include <QList>
#include <QString>

namespace vesk {

// Fixed sample data of the listening module: the product tour shows it in place of live data.
struct ListeningMockData {
    // Teile "1" to "3" with their Teil pictures of model test 1.
    [[nodiscard]] static QList<ExerciseType> exerciseTypes();
    [[nodiscard]] static ListeningExercisePayload exercisePayloadFor(const QString &teilId);
    // Sample attempts of Teile "1", "2" and "3"; none for any other id.
    [[nodiscard]] static QList<ExerciseAttempt> attemptsFor(const QString &teilId);
};

} // namespace vesk
