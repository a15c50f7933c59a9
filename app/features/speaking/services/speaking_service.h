#pragma once

#include "features/speaking/domain/speaking_repository.h"

#include <memory>

namespace vesk {

// What pages and other modules call of the speaking data: forwards to the repository.
class SpeakingService {
public:
    // Evaluations are always of the first model test's speaking Teile.
    static constexpr int kModelltestNumber = 1;

    explicit SpeakingService(std::shared_ptr<SpeakingRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<QList<SpeakingExerciseType>> getExerciseTypes()
    {
        return m_repository->getExerciseTypes();
    }
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId)
    {
        return m_repository->getAttempts(std::move(teilId));
    }
    [[nodiscard]] QCoro::Task<std::optional<EvaluationResult>> evaluate(
        QString attemptId, int durationSeconds, int teilNumber, QString transcript)
    {
        SpeakingEvaluationRequest request;
        request.attemptId = std::move(attemptId);
        request.durationSeconds = durationSeconds;
        request.modelltestNumber = kModelltestNumber;
        request.teilNumber = teilNumber;
        request.transcript = std::move(transcript);
        return m_repository->evaluate(std::move(request));
    }

private:
    std::shared_ptr<SpeakingRepository> m_repository;
};

} // namespace vesk
