#pragma once

#include "features/speaking/domain/entities/evaluation_result.h"
#include "features/speaking/domain/entities/speaking_exercise_type.h"
#include "shared/models/exercise_attempt.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// What an evaluation is asked for: one finished speaking attempt.
struct SpeakingEvaluationRequest {
    QString attemptId;
    int durationSeconds = 0; // seconds spoken; 0 or less: none
    int modelltestNumber = 1;
    int teilNumber = 1;
    QString transcript; // the learner's turns
};

// The speaking module's access to its Teil catalogue, attempt history and the evaluation of a
// spoken transcript. Arguments are taken by value: they must outlive the coroutine's first
// suspension.
class SpeakingRepository {
public:
    virtual ~SpeakingRepository() = default;

    // Each Teil with the learner's local progress where there is some.
    [[nodiscard]] virtual QCoro::Task<QList<SpeakingExerciseType>> getExerciseTypes() = 0;
    // Newest first, queued evaluations included as "pending".
    [[nodiscard]] virtual QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) = 0;
    // The evaluation, stored as an attempt of the Teil. Nothing when the server accepted the
    // transcript but its answer could not be read: the attempt is stored as sent, and the result
    // is unavailable. Every failure of the request itself reaches the caller.
    [[nodiscard]] virtual QCoro::Task<std::optional<EvaluationResult>> evaluate(SpeakingEvaluationRequest request) = 0;
};

} // namespace vesk
