/*
 * Gives pages one object through which to reach listening content, audio plays, submissions and
 * stored attempts. It holds no state besides its share of the repository, so results and failures
 * are the repository's own. Strings taken by value are moved on, and the repository's task is
 * returned as it is, without a second coroutine around it.
 */
#pragma once

#include "features/listening/domain/listening_repository.h"

#include <memory>

namespace vesk {

// What pages and the exam catalogue call; every operation forwards to the repository.
class ListeningService {
public:
    // The pointer must not be null, since no call tests it before use.
    explicit ListeningService(std::shared_ptr<ListeningRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<ListeningExerciseTypesResult> getExerciseTypes(int modelltestNumber)
    {
        return m_repository->getExerciseTypes(modelltestNumber);
    }
    [[nodiscard]] QCoro::Task<bool> loadMissingHistories(QStringList teilIds)
    {
        return m_repository->loadMissingHistories(std::move(teilIds));
    }
    [[nodiscard]] QCoro::Task<ListeningExercisePayload> getExercise(QString teilId, int modelltestNumber)
    {
        return m_repository->getExercise(std::move(teilId), modelltestNumber);
    }
    // Without a number this asks for model test 1, not for the model test of the week.
    [[nodiscard]] QCoro::Task<ListeningExercisePayload> getExercise(QString teilId)
    {
        return m_repository->getExercise(std::move(teilId), 1);
    }
    [[nodiscard]] QCoro::Task<ListeningAudioPlay> playAudio(QString audioId)
    {
        return m_repository->playAudio(std::move(audioId));
    }
    [[nodiscard]] QCoro::Task<ListeningSubmitResult> fetchAnswerKey(ListeningAnswerKeyRequest request)
    {
        return m_repository->fetchAnswerKey(std::move(request));
    }
    void saveAttempt(const ListeningSubmitPayload &payload) { m_repository->saveAttempt(payload); }
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId)
    {
        return m_repository->getAttempts(std::move(teilId));
    }
    [[nodiscard]] std::optional<ListeningAttemptDetail> getAttemptDetail(
        const QString &teilId, const QString &attemptId)
    {
        return m_repository->getAttemptDetail(teilId, attemptId);
    }

private:
    std::shared_ptr<ListeningRepository> m_repository;
};

} // namespace vesk
