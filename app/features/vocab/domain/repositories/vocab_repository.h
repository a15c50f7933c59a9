#pragma once

#include "features/vocab/domain/entities/vocab_entities.h"
#include "shared/models/exercise_attempt.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace vesk {

// The vocabulary trainer's data: the weekly pack with the learner's progress laid over it,
// single entries, search, progress changes with their pending queue, and quiz attempts.
class VocabRepository {
public:
    virtual ~VocabRepository() = default;

    [[nodiscard]] virtual QCoro::Task<VocabOfTheWeek> getOfTheWeek() = 0;
    [[nodiscard]] virtual QCoro::Task<VocabEntry> getEntry(QString entryId) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<VocabEntry>> search(QString query) = 0;
    [[nodiscard]] virtual QCoro::Task<void> updateProgress(QString entryId, VocabStatus status) = 0;
    // Sends the pending changes; callers while one runs share it. Never fails.
    [[nodiscard]] virtual QCoro::Task<void> flushPending() = 0;
    [[nodiscard]] virtual QCoro::Task<ExerciseAttempt> saveQuizAttempt(
        int durationSeconds, QString remark, int scorePercent)
        = 0;
    // Newest first.
    [[nodiscard]] virtual QCoro::Task<QList<ExerciseAttempt>> getQuizAttempts() = 0;
};

} // namespace vesk
