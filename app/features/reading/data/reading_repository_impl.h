#pragma once

#include "core/network/api_endpoints.h"
#include "core/sync/module_attempt_history.h"
#include "core/sync/module_repository_inputs.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/reading/data/local/reading_exercise_local_storage.h"
#include "features/reading/domain/reading_repository.h"

#include <QJsonObject>

#include <memory>

namespace vesk {

// Built by its feature's registration from the four module inputs; the payload store is its own.
class ReadingRepositoryImpl final : public ReadingRepository,
                                    public ModuleRepositoryInputs<ReadingAttemptsLocalStorage>,
                                    public std::enable_shared_from_this<ReadingRepositoryImpl> {
public:
    using ModuleRepositoryInputs::ModuleRepositoryInputs;

    // The module key of its queued submissions.
    static inline const QString module = QStringLiteral("reading");

    [[nodiscard]] QCoro::Task<ReadingExercisePayload> getExercise(int modelltestNumber) override;
    [[nodiscard]] QCoro::Task<ReadingExerciseTypesResult> getExerciseTypes() override;
    [[nodiscard]] int getLatestProgressPercent(const QString &teilId) override;
    [[nodiscard]] QCoro::Task<bool> loadMissingHistories(QStringList teilIds) override
    {
        return m_history.loadMissing(std::move(teilIds));
    }
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) override;
    [[nodiscard]] QCoro::Task<void> syncAttemptsFromRemote(QString teilId) override;
    // The stored attempt, else the save that waits in the offline queue (marked pending).
    [[nodiscard]] std::optional<ReadingAttemptDetail> getAttemptDetail(
        const QString &teilId, const QString &attemptId) override;
    [[nodiscard]] QCoro::Task<ReadingSubmitResult> submitLesenAttempt(ReadingLesenSubmitPayload payload) override;

    // The submission body: "id", "exercise_type_id", "teil_id", "score_percent", "remark",
    // "tested_at", "answers", "attemptId", "modelltestNumber" (only above 0), "durationSeconds".
    [[nodiscard]] static QJsonObject submitBody(const ReadingLesenSubmitPayload &payload);

private:
    ReadingExerciseLocalStorage m_exercises;
    ModuleAttemptHistory<ReadingAttemptsLocalStorage> m_history{
        *this, module, ApiEndpoints::readingSessions, QStringLiteral("reading attempts sync")};
};

} // namespace vesk
