#pragma once

#include "core/network/api_endpoints.h"
#include "core/sync/module_attempt_history.h"
#include "core/sync/module_repository_inputs.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/listening/data/local/listening_exercise_local_storage.h"
#include "features/listening/data/local/listening_teils_local_storage.h"
#include "features/listening/domain/listening_repository.h"

#include <QJsonObject>

#include <memory>

namespace vesk {

// Built by its feature's registration from the four module inputs; the Teile and payload
// stores are its own, over the shared preferences.
class ListeningRepositoryImpl final : public ListeningRepository,
                                      public ModuleRepositoryInputs<ListeningAttemptsLocalStorage>,
                                      public std::enable_shared_from_this<ListeningRepositoryImpl> {
public:
    using ModuleRepositoryInputs::ModuleRepositoryInputs;

    [[nodiscard]] QCoro::Task<ListeningExerciseTypesResult> getExerciseTypes(int modelltestNumber) override;
    [[nodiscard]] QCoro::Task<bool> loadMissingHistories(QStringList teilIds) override
    {
        return m_history.loadMissing(std::move(teilIds));
    }
    [[nodiscard]] QCoro::Task<ListeningExercisePayload> getExercise(QString teilId, int modelltestNumber) override;
    [[nodiscard]] QCoro::Task<ListeningAudioPlay> playAudio(QString audioId) override;
    [[nodiscard]] QCoro::Task<ListeningSubmitResult> fetchAnswerKey(ListeningAnswerKeyRequest request) override;
    void saveAttempt(const ListeningSubmitPayload &payload) override;
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) override;
    [[nodiscard]] std::optional<ListeningAttemptDetail> getAttemptDetail(
        const QString &teilId, const QString &attemptId) override;

    // Replaces the Teil's stored history with the server's sessions; every failure ends it
    // silently, keeping what was stored.
    [[nodiscard]] QCoro::Task<void> syncAttemptsFromRemote(QString teilId);

    // The submission body, members in the order the backend documents.
    [[nodiscard]] static QJsonObject submitBody(const ListeningAnswerKeyRequest &request);

private:
    ListeningTeilsLocalStorage m_teils;
    ListeningExerciseLocalStorage m_exercises;
    ModuleAttemptHistory<ListeningAttemptsLocalStorage> m_history{
        *this, QStringLiteral("listening"), ApiEndpoints::listeningSessions, QStringLiteral("listening attempts sync")};
};

} // namespace vesk
