#pragma once

#include "core/network/api_endpoints.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/module_attempt_history.h"
#include "core/sync/module_repository_inputs.h"
#include "features/writing/data/local/writing_correction_local_storage.h"
#include "features/writing/data/local/writing_exercise_local_storage.h"
#include "features/writing/data/local/writing_teils_local_storage.h"
#include "features/writing/domain/writing_repository.h"

#include <QJsonArray>

#include <memory>

namespace vesk {

// The writing repository over the shared HTTP client, the offline queue, the attempts store of
// the active practice bucket and its own stores of Teil cards, tasks and corrections.
class WritingRepositoryImpl final : public WritingRepository,
                                    public ModuleRepositoryInputs<WritingAttemptsLocalStorage>,
                                    public std::enable_shared_from_this<WritingRepositoryImpl> {
public:
    static inline const QString module = QStringLiteral("writing");

    WritingRepositoryImpl(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue,
        AttemptsStoreFactory attemptsStore, RemoteSyncSwitch remoteSyncEnabled);

    [[nodiscard]] QCoro::Task<WritingExerciseTypesResult> getExerciseTypes(int modelltest) override;
    [[nodiscard]] QCoro::Task<bool> loadMissingHistories(QStringList teilIds) override
    {
        return m_history.loadMissing(std::move(teilIds));
    }
    [[nodiscard]] QCoro::Task<WritingExercisePayload> getExercise(QString teilId, int modelltest) override;
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) override;
    [[nodiscard]] QCoro::Task<> syncAttemptsFromRemote(QString teilId) override;
    void readStoredWhile(const QString &teilId, const std::function<void()> &reading) override
    {
        m_history.readStoredWhile(teilId, reading);
    }
    [[nodiscard]] QCoro::Task<int> getLatestProgressPercent(QString teilId) override;
    [[nodiscard]] QCoro::Task<QString> submitExercise(QString exerciseId, QString content, QString attemptId) override;
    [[nodiscard]] QCoro::Task<> registerSubmittedAttempt(QString attemptId, QString teilId) override;
    [[nodiscard]] QCoro::Task<> saveCompletedAttempt(ExerciseAttempt attempt, QString teilId) override;
    [[nodiscard]] QCoro::Task<> prepareToSaveAttempt() override;
    [[nodiscard]] QCoro::Task<std::optional<ExerciseAttempt>> fetchCompletedAttempt(QString attemptId) override;
    [[nodiscard]] QCoro::Task<std::optional<WritingCorrectionResult>> fetchCorrectionResult(
        QString attemptId, QString teilId) override;

private:
    // Every session of the learner ("/api/writing/sessions" without a query); only objects count.
    [[nodiscard]] QCoro::Task<QList<QJsonObject>> fetchRawSessionsFromApi();

    WritingTeilsLocalStorage m_teils;
    WritingExerciseLocalStorage m_exercises;
    WritingCorrectionLocalStorage m_corrections;
    ModuleAttemptHistory<WritingAttemptsLocalStorage> m_history{
        *this, module, ApiEndpoints::writingSessions, QStringLiteral("writing history refresh")};
};

} // namespace vesk
