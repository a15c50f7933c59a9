#pragma once

#include "shared/models/exercise_attempt.h"

#include <QList>
#include <QString>

namespace vesk {

class OfflineSubmitQueue;

// Lays the queued attempts of `module` and `teilId` over `attempts`: a queued attempt hides
// a stored or server attempt with the same id, and the result is sorted newest first. With
// nothing queued for them, `attempts` comes back as it was given (not sorted).
[[nodiscard]] QList<ExerciseAttempt> withPendingQueueAttempts(const QList<ExerciseAttempt> &attempts,
    const QString &module, const OfflineSubmitQueue &queue, const QString &teilId);

} // namespace vesk
