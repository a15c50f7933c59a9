#pragma once

#include "features/sprachbausteine/domain/entities/sprachbausteine_attempt_detail.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_submission.h"
#include "shared/models/exercise_attempt.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// The Sprachbausteine module's access to its content, submissions and attempt history.
class SprachbausteineRepository {
public:
    virtual ~SprachbausteineRepository() = default;

    // The stored payload of the model test, else the backend's, stored. A null answer throws
    // StateError "Sprachbausteine exercise: empty response body"; nothing is stored on a failure.
    [[nodiscard]] virtual QCoro::Task<SprachbausteineExercisePayload> getExercise(int modelltestNumber) = 0;
    // Refuses a model test below 1 or a missing revision with SprachbausteineArgumentError before
    // anything is sent; otherwise posts through the shared submit routine and appends the attempt
    // under the id the server accepted. A failure stores nothing (a network failure has queued it).
    [[nodiscard]] virtual QCoro::Task<SprachbausteineSubmitResult> submitAttempt(SprachbausteineSubmitPayload payload)
        = 0;
    // The active bucket's attempts with the queued ones laid over, newest first. An empty history
    // waits for the server's sessions; a non-empty one answers at once and refreshes behind.
    [[nodiscard]] virtual QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) = 0;
    [[nodiscard]] virtual int getLatestProgressPercent(const QString &teilId) = 0;
    // Reads the stored history off the GUI thread where it was not read yet, so that the progress
    // reads after it do not parse megabytes on it. Nothing to do for a repository without one.
    [[nodiscard]] virtual QCoro::Task<void> readHistoryAhead() { co_return; }
    // Waits for the server's history of each of the Teile that has none stored (a sign-in wiped
    // the device's), so that their progress is the learner's; true when the server was asked.
    [[nodiscard]] virtual QCoro::Task<bool> loadMissingHistories(QStringList) { co_return false; }
    [[nodiscard]] virtual std::optional<SprachbausteineAttemptDetail> getAttemptDetail(
        const QString &teilId, const QString &attemptId)
        = 0;
};

} // namespace vesk
