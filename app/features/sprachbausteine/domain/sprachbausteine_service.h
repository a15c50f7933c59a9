#pragma once

#include "features/sprachbausteine/domain/sprachbausteine_repository.h"

#include <memory>

namespace vesk {

// What pages, the exam catalogue and its result loader call; one to one over the repository.
class SprachbausteineService {
public:
    explicit SprachbausteineService(std::shared_ptr<SprachbausteineRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<SprachbausteineExercisePayload> getExercise(int modelltestNumber)
    {
        return m_repository->getExercise(modelltestNumber);
    }
    [[nodiscard]] QCoro::Task<SprachbausteineExercisePayload> getExercise() { return m_repository->getExercise(1); }
    [[nodiscard]] QCoro::Task<SprachbausteineSubmitResult> submitAttempt(SprachbausteineSubmitPayload payload)
    {
        return m_repository->submitAttempt(std::move(payload));
    }
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId)
    {
        return m_repository->getAttempts(std::move(teilId));
    }
    [[nodiscard]] int getLatestProgressPercent(const QString &teilId)
    {
        return m_repository->getLatestProgressPercent(teilId);
    }
    [[nodiscard]] QCoro::Task<void> readHistoryAhead() { return m_repository->readHistoryAhead(); }
    [[nodiscard]] QCoro::Task<bool> loadMissingHistories(QStringList teilIds)
    {
        return m_repository->loadMissingHistories(std::move(teilIds));
    }
    [[nodiscard]] std::optional<SprachbausteineAttemptDetail> getAttemptDetail(
        const QString &teilId, const QString &attemptId)
    {
        return m_repository->getAttemptDetail(teilId, attemptId);
    }

private:
    std::shared_ptr<SprachbausteineRepository> m_repository;
};

} // namespace vesk
