#pragma once

#include "features/reading/domain/entities/reading_correction_item.h"
#include "shared/models/exercise_attempt.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace vesk {

// One stored reading attempt with what its result page needs to show it again.
struct ReadingAttemptDetail {
    ExerciseAttempt attempt;
    QMap<QString, QString> answers; // item id -> chosen id
    QList<ReadingCorrectionItem> corrections;
    std::optional<int> correctCount;
    std::optional<int> totalQuestions;
    bool timed = false;
    // The model test the attempt was made on; attempts stored before it was recorded have none.
    std::optional<int> modelltestNumber;
    // Not stored yet: the submission waits in the offline queue, saved on this device.
    bool pending = false;

    // Whether the attempt can open its detailed result.
    [[nodiscard]] bool hasCorrige() const { return !corrections.isEmpty() || !answers.isEmpty(); }

    bool operator==(const ReadingAttemptDetail &) const = default;
};

} // namespace vesk
