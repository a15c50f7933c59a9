#pragma once

#include "core/storage/speaking_attempts_local_storage.h"
#include "core/sync/module_repository_inputs.h"
#include "features/speaking/data/local/speaking_teils_local_storage.h"
#include "features/speaking/domain/speaking_repository.h"

#include <memory>

namespace vesk {

class Clock;

// The speaking repository over the shared HTTP client, the offline queue, the attempts store of
// the active practice bucket and its own cache of the Teil catalogue.
class SpeakingRepositoryImpl final : public SpeakingRepository,
                                     public ModuleRepositoryInputs<SpeakingAttemptsLocalStorage>,
                                     public std::enable_shared_from_this<SpeakingRepositoryImpl> {
public:
    static inline const QString module = QStringLiteral("speaking");

    SpeakingRepositoryImpl(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue,
        AttemptsStoreFactory attemptsStore, RemoteSyncSwitch remoteSyncEnabled);

    [[nodiscard]] QCoro::Task<QList<SpeakingExerciseType>> getExerciseTypes() override;
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) override;
    [[nodiscard]] QCoro::Task<std::optional<EvaluationResult>> evaluate(SpeakingEvaluationRequest request) override;

    // Replaces the Teil's stored history with the server's; never fails (the history then stays).
    [[nodiscard]] QCoro::Task<> syncAttemptsFromRemote(QString teilId);

    // Stamps stored attempts; the system clock unless a test sets its own.
    void setClock(const Clock *clock) { m_clock = clock; }

private:
    // Whether the write waits its turn among the background refreshes (the caller does not wait).
    enum class Spaced { no, yes };

    [[nodiscard]] QCoro::Task<> syncAttemptsFromRemote(QString teilId, Spaced spaced);
    [[nodiscard]] QList<ExerciseAttempt> storedAttemptsWithQueue(const QString &teilId) const;
    [[nodiscard]] QList<SpeakingExerciseType> withLocalProgress(QList<SpeakingExerciseType> types) const;

    SpeakingTeilsLocalStorage m_teils;
    const Clock *m_clock = nullptr;
};

} // namespace vesk
