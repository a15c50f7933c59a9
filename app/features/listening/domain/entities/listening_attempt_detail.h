#pragma once

#include "shared/models/exercise_attempt.h"

#include <QMap>
#include <QString>

#include <optional>

namespace vesk {

// One stored listening attempt with what its result page needs to show it again.
struct ListeningAttemptDetail {
    ExerciseAttempt attempt;
    QMap<QString, QString> answers; // question id -> the learner's answer
    QMap<QString, QString> answerKey; // question id -> the expected answer
    std::optional<int> correctCount;
    std::optional<int> totalQuestions;
    bool timed = false;
    // The model test the attempt was made on; attempts stored before it was recorded have none.
    std::optional<int> modelltestNumber;

    // The detailed correction can be shown only with both the answers and the key.
    [[nodiscard]] bool hasCorrige() const { return !answers.isEmpty() && !answerKey.isEmpty(); }

    bool operator==(const ListeningAttemptDetail &) const = default;
};

} // namespace vesk
