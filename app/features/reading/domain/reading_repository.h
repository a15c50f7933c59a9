#pragma once

#include "features/reading/domain/entities/reading_attempt_detail.h"
#include "features/reading/domain/entities/reading_exercise_payload.h"
#include "features/reading/domain/entities/reading_submission.h"
#include "shared/models/exercise_attempt.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vesk {

// The reading module's access to its content, submissions and attempt history.
class ReadingRepository {
public:
    virtual ~ReadingRepository() = default;

    // The stored payload of the model test, else the backend's, stored; a stored copy is never
    // fetched again. A null answer throws StateError "Reading exercise: empty response body";
    // nothing is stored on a failure.
    [[nodiscard]] virtual QCoro::Task<ReadingExercisePayload> getExercise(int modelltestNumber) = 0;
    // The cards of model test 1's payload with each Teil's newest local score. Failures propagate.
    [[nodiscard]] virtual QCoro::Task<ReadingExerciseTypesResult> getExerciseTypes() = 0;
    // The newest stored score of the Teil, clamped to 0..100; 0 without attempts.
    [[nodiscard]] virtual int getLatestProgressPercent(const QString &teilId) = 0;
    // Waits for the server's history of each of the Teile that has none stored (a sign-in wiped
    // the device's), so that their progress is the learner's; true when the server was asked.
    [[nodiscard]] virtual QCoro::Task<bool> loadMissingHistories(QStringList) { co_return false; }
    // The active bucket's attempts with the queued ones laid over, newest first. An empty history
    // waits for the server's sessions; a non-empty one answers at once and refreshes behind.
    [[nodiscard]] virtual QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) = 0;
    // Replaces the Teil's history with the server's sessions; never fails.
    [[nodiscard]] virtual QCoro::Task<void> syncAttemptsFromRemote(QString teilId) = 0;
    [[nodiscard]] virtual std::optional<ReadingAttemptDetail> getAttemptDetail(
        const QString &teilId, const QString &attemptId)
        = 0;
    // Posts through the shared submit routine and appends the attempt under the id the server
    // accepted. A failure stores nothing (a network failure has queued the submission).
    [[nodiscard]] virtual QCoro::Task<ReadingSubmitResult> submitLesenAttempt(ReadingLesenSubmitPayload payload) = 0;
};

} // namespace vesk
