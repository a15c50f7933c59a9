#pragma once

#include "features/writing/domain/entities/writing_correction_result.h"
#include "features/writing/domain/entities/writing_exercise_payload.h"
#include "features/writing/domain/entities/writing_exercise_types_result.h"
#include "shared/models/exercise_attempt.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vesk {

// The writing module's access to its Teil cards, tasks, submissions, attempt history and the
// corrections the backend finished. Arguments are taken by value: they must outlive the
// coroutine's first suspension.
class WritingRepository {
public:
    virtual ~WritingRepository() = default;

    [[nodiscard]] virtual QCoro::Task<WritingExerciseTypesResult> getExerciseTypes(int modelltest) = 0;
    // Waits for the server's history of each of the Teile that has none stored (a sign-in wiped
    // the device's), so that their progress is the learner's; true when the server was asked.
    [[nodiscard]] virtual QCoro::Task<bool> loadMissingHistories(QStringList) { co_return false; }
    [[nodiscard]] virtual QCoro::Task<WritingExercisePayload> getExercise(QString teilId, int modelltest) = 0;
    // Newest first, queued submissions included as "pending".
    [[nodiscard]] virtual QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) = 0;
    // Never fails: a failed request leaves the stored history as it was. One on its way for the
    // Teil is awaited rather than asked again.
    [[nodiscard]] virtual QCoro::Task<> syncAttemptsFromRemote(QString teilId) = 0;
    // While `reading` runs, getAttempts of the Teil answers what is stored and asks the server
    // nothing: its caller has just synchronised the Teil.
    virtual void readStoredWhile(const QString &teilId, const std::function<void()> &reading)
    {
        (void)teilId;
        reading();
    }
    [[nodiscard]] virtual QCoro::Task<int> getLatestProgressPercent(QString teilId) = 0;
    // The attempt id under which the text was accepted.
    [[nodiscard]] virtual QCoro::Task<QString> submitExercise(QString exerciseId, QString content, QString attemptId)
        = 0;
    [[nodiscard]] virtual QCoro::Task<> registerSubmittedAttempt(QString attemptId, QString teilId) = 0;
    [[nodiscard]] virtual QCoro::Task<> saveCompletedAttempt(ExerciseAttempt attempt, QString teilId) = 0;
    // Works out on a worker what the next saveCompletedAttempt would otherwise work out on the
    // GUI thread (the first write into the history after start lays it all out). Awaited before
    // the lookup that precedes a save, so that the save itself needs no wait.
    [[nodiscard]] virtual QCoro::Task<> prepareToSaveAttempt() { co_return; }
    [[nodiscard]] virtual QCoro::Task<std::optional<ExerciseAttempt>> fetchCompletedAttempt(QString attemptId) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<WritingCorrectionResult>> fetchCorrectionResult(
        QString attemptId, QString teilId)
        = 0;
};

// Finished for the repository: status "completed" and a feedback that is not blank.
[[nodiscard]] bool isCompletedCorrection(const WritingCorrectionResult &result);

} // namespace vesk
