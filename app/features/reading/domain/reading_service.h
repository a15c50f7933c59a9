/*
 * Passes each call straight to the repository and hands its task or value back as it comes.
 * Nothing is awaited, cached or caught here, so a failure reaches the caller just as the
 * repository raised it.
 */
#pragma once

#include "features/reading/domain/reading_repository.h"

#include <memory>

namespace vesk {

// What pages, the exam catalogue and its result loader call; one to one over the repository.
class ReadingService {
public:
    // The repository must not be null: the methods call through it without a check.
    explicit ReadingService(std::shared_ptr<ReadingRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<ReadingExercisePayload> getExercise(int modelltestNumber)
    {
        return m_repository->getExercise(modelltestNumber);
    }
    // Without a number this means model test 1, the same test getExerciseTypes builds its cards
    // from.
    [[nodiscard]] QCoro::Task<ReadingExercisePayload> getExercise() { return m_repository->getExercise(1); }
    [[nodiscard]] QCoro::Task<ReadingExerciseTypesResult> getExerciseTypes()
    {
        return m_repository->getExerciseTypes();
    }
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId)
    {
        return m_repository->getAttempts(std::move(teilId));
    }
    [[nodiscard]] std::optional<ReadingAttemptDetail> getAttemptDetail(const QString &teilId, const QString &attemptId)
    {
        return m_repository->getAttemptDetail(teilId, attemptId);
    }
    [[nodiscard]] QCoro::Task<ReadingSubmitResult> submitLesenAttempt(ReadingLesenSubmitPayload payload)
    {
        return m_repository->submitLesenAttempt(std::move(payload));
    }
    [[nodiscard]] QCoro::Task<bool> loadMissingHistories(QStringList teilIds)
    {
        return m_repository->loadMissingHistories(std::move(teilIds));
    }
    [[nodiscard]] int getLatestProgressPercent(const QString &teilId)
    {
        return m_repository->getLatestProgressPercent(teilId);
    }

private:
    // Shared ownership keeps the repository alive for as long as the service exists.
    std::shared_ptr<ReadingRepository> m_repository;
};

} // namespace vesk
