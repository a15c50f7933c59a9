#pragma once

#include "core/network/api_endpoints.h"
#include "core/sync/module_attempt_history.h"
#include "core/sync/module_repository_inputs.h"
#include "features/sprachbausteine/data/local/sprachbausteine_attempts_local_storage.h"
#include "features/sprachbausteine/data/local/sprachbausteine_exercise_local_storage.h"
#include "features/sprachbausteine/domain/sprachbausteine_repository.h"

#include <QJsonObject>

#include <memory>

namespace vesk {

// Built by its feature's registration from the four module inputs; the payload store is its own.
class SprachbausteineRepositoryImpl final : public SprachbausteineRepository,
                                            public ModuleRepositoryInputs<SprachbausteineAttemptsLocalStorage>,
                                            public std::enable_shared_from_this<SprachbausteineRepositoryImpl> {
public:
    using ModuleRepositoryInputs::ModuleRepositoryInputs;

    // The module key of its queued submissions.
    static inline const QString module = QStringLiteral("sprachbausteine");

    [[nodiscard]] QCoro::Task<SprachbausteineExercisePayload> getExercise(int modelltestNumber) override;
    [[nodiscard]] QCoro::Task<SprachbausteineSubmitResult> submitAttempt(SprachbausteineSubmitPayload payload) override;
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) override;
    [[nodiscard]] QCoro::Task<void> readHistoryAhead() override { return attemptsStore().decodeAhead(); }
    [[nodiscard]] QCoro::Task<bool> loadMissingHistories(QStringList teilIds) override
    {
        return m_history.loadMissing(std::move(teilIds));
    }
    [[nodiscard]] int getLatestProgressPercent(const QString &teilId) override;
    // The stored attempt, else the save that waits in the offline queue (marked pending).
    [[nodiscard]] std::optional<SprachbausteineAttemptDetail> getAttemptDetail(
        const QString &teilId, const QString &attemptId) override;

    // Replaces the Teil's stored history with the server's sessions; every failure ends it
    // silently, keeping what was stored.
    [[nodiscard]] QCoro::Task<void> syncAttemptsFromRemote(QString teilId);

    // The submission body: "modelltestNumber", "teil_id", "answers", "contentRevision",
    // "attemptId", "durationSeconds".
    [[nodiscard]] static QJsonObject submitBody(const SprachbausteineSubmitPayload &payload);

private:
    SprachbausteineExerciseLocalStorage m_exercises;
    ModuleAttemptHistory<SprachbausteineAttemptsLocalStorage> m_history{
        *this, module, ApiEndpoints::sprachbausteineSessions, QStringLiteral("gap-text attempts sync")};
};

} // namespace vesk
