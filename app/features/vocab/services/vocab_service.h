#pragma once

#include "features/vocab/domain/entities/vocab_quiz_entities.h"
#include "features/vocab/domain/repositories/vocab_repository.h"
#include "features/vocab/utils/vocab_quiz_generator.h"

#include <QSet>

#include <memory>
#include <optional>

namespace vesk {

// What the vocabulary pages ask for: the repository's operations, the two marks and quiz rounds.
class VocabService {
public:
    explicit VocabService(std::shared_ptr<VocabRepository> repository);

    [[nodiscard]] QCoro::Task<VocabOfTheWeek> getOfTheWeek();
    [[nodiscard]] QCoro::Task<VocabEntry> getEntry(QString entryId);
    [[nodiscard]] QCoro::Task<QList<VocabEntry>> search(QString query);
    [[nodiscard]] QCoro::Task<void> markKnown(QString entryId);
    [[nodiscard]] QCoro::Task<void> markLearning(QString entryId);
    [[nodiscard]] QCoro::Task<void> syncPending();
    [[nodiscard]] QCoro::Task<ExerciseAttempt> saveQuizAttempt(int durationSeconds, QString remark, int scorePercent);
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getQuizAttempts();

    // A round over the pack's list of that part of speech (the whole pack for none or other),
    // filled up from the rest of the pack, its meanings in the gloss language `lang`; every call
    // shuffles anew.
    [[nodiscard]] static QList<VocabQuestion> buildQuiz(const VocabOfTheWeek &pack, const QSet<QString> &askedIds,
        const QString &lang, const VocabQuizGenerator::CaseLabel &caseLabel, std::optional<VocabPos> pos);

private:
    std::shared_ptr<VocabRepository> m_repository;
};

} // namespace vesk
