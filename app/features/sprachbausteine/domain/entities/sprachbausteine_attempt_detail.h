#pragma once

#include "features/sprachbausteine/domain/entities/sprachbausteine_correction_item.h"
#include "shared/models/exercise_attempt.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace vesk {

// One stored gap-text attempt with what its result page needs to show it again.
struct SprachbausteineAttemptDetail {
    ExerciseAttempt attempt;
    QMap<QString, QString> answers; // gap id -> choice id
    QList<SprachbausteineCorrectionItem> corrections;
    std::optional<int> correctCount;
    std::optional<int> totalGaps;
    bool timed = false;
    // The model test the attempt was made on; attempts stored before it was recorded have none.
    std::optional<int> modelltestNumber;
    // Not stored yet: the submission waits in the offline queue, saved on this device.
    bool pending = false;

    // Whether the attempt can open its detailed result.
    [[nodiscard]] bool hasCorrige() const { return !corrections.isEmpty() || !answers.isEmpty(); }

    bool operator==(const SprachbausteineAttemptDetail &) const = default;
};

} // namespace vesk
