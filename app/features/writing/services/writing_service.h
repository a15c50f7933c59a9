#pragma once

#include "features/writing/domain/writing_repository.h"

#include <memory>

namespace vesk {

// What pages and other modules call of the writing data: forwards to the repository.
class WritingService {
public:
    explicit WritingService(std::shared_ptr<WritingRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<WritingExerciseTypesResult> getExerciseTypes(int modelltest)
    {
        return m_repository->getExerciseTypes(modelltest);
    }
    [[nodiscard]] QCoro::Task<bool> loadMissingHistories(QStringList teilIds)
    {
        return m_repository->loadMissingHistories(std::move(teilIds));
    }
    [[nodiscard]] QCoro::Task<WritingExercisePayload> getExercise(QString teilId, int modelltest)
    {
        return m_repository->getExercise(std::move(teilId), modelltest);
    }
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId)
    {
        return m_repository->getAttempts(std::move(teilId));
    }
    // Replaces the Teil's stored history with the server's sessions (failures keep it).
    [[nodiscard]] QCoro::Task<> syncAttemptsFromRemote(QString teilId)
    {
        return m_repository->syncAttemptsFromRemote(std::move(teilId));
    }
    // See WritingRepository::readStoredWhile.
    void readStoredWhile(const QString &teilId, const std::function<void()> &reading)
    {
        m_repository->readStoredWhile(teilId, reading);
    }
    [[nodiscard]] QCoro::Task<QString> submitExercise(QString exerciseId, QString content, QString attemptId)
    {
        return m_repository->submitExercise(std::move(exerciseId), std::move(content), std::move(attemptId));
    }
    [[nodiscard]] QCoro::Task<> registerSubmittedAttempt(QString attemptId, QString teilId)
    {
        return m_repository->registerSubmittedAttempt(std::move(attemptId), std::move(teilId));
    }
    [[nodiscard]] QCoro::Task<> saveCompletedAttempt(ExerciseAttempt attempt, QString teilId)
    {
        return m_repository->saveCompletedAttempt(std::move(attempt), std::move(teilId));
    }
    [[nodiscard]] QCoro::Task<> prepareToSaveAttempt() { return m_repository->prepareToSaveAttempt(); }
    [[nodiscard]] QCoro::Task<std::optional<ExerciseAttempt>> fetchCompletedAttempt(QString attemptId)
    {
        return m_repository->fetchCompletedAttempt(std::move(attemptId));
    }
    [[nodiscard]] QCoro::Task<std::optional<WritingCorrectionResult>> fetchCorrectionResult(
        QString attemptId, QString teilId)
    {
        return m_repository->fetchCorrectionResult(std::move(attemptId), std::move(teilId));
    }

private:
    std::shared_ptr<WritingRepository> m_repository;
};

} // namespace vesk
