/*
 * Passes the vocabulary requests on to a shared repository as coroutines, and builds quiz rounds
 * locally from a pack that is already loaded. Marking an entry known or learning is the same
 * progress update with a different status. buildQuiz touches neither the members nor the
 * repository: it picks the pool and hands it to the generator.
 */
#include "features/vocab/services/vocab_service.h"

#include <QRandomGenerator>

namespace vesk {

VocabService::VocabService(std::shared_ptr<VocabRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<VocabOfTheWeek> VocabService::getOfTheWeek()
{
    // The local copy lives in the coroutine frame, so the repository outlives a suspension even if
    // the service is destroyed meanwhile. The other coroutines here copy it for the same reason.
    const auto repository = m_repository;
    co_return co_await repository->getOfTheWeek();
}

QCoro::Task<VocabEntry> VocabService::getEntry(QString entryId)
{
    const auto repository = m_repository;
    co_return co_await repository->getEntry(entryId);
}

QCoro::Task<QList<VocabEntry>> VocabService::search(QString query)
{
    const auto repository = m_repository;
    co_return co_await repository->search(query);
}

QCoro::Task<void> VocabService::markKnown(QString entryId)
{
    const auto repository = m_repository;
    co_await repository->updateProgress(entryId, VocabStatus::Known);
}

QCoro::Task<void> VocabService::markLearning(QString entryId)
{
    const auto repository = m_repository;
    co_await repository->updateProgress(entryId, VocabStatus::Learning);
}

QCoro::Task<void> VocabService::syncPending()
{
    const auto repository = m_repository;
    co_await repository->flushPending();
}

QCoro::Task<ExerciseAttempt> VocabService::saveQuizAttempt(int durationSeconds, QString remark, int scorePercent)
{
    const auto repository = m_repository;
    co_return co_await repository->saveQuizAttempt(durationSeconds, remark, scorePercent);
}

QCoro::Task<QList<ExerciseAttempt>> VocabService::getQuizAttempts()
{
    const auto repository = m_repository;
    co_return co_await repository->getQuizAttempts();
}

QList<VocabQuestion> VocabService::buildQuiz(const VocabOfTheWeek &pack, const QSet<QString> &askedIds,
    const QString &lang, const VocabQuizGenerator::CaseLabel &caseLabel, std::optional<VocabPos> pos)
{
    const VocabPos chosen = pos.value_or(VocabPos::Other);
    const QList<VocabEntry> pool = chosen == VocabPos::Other ? pack.all() : pack.group(chosen);
    QRandomGenerator random = QRandomGenerator::securelySeeded();
    // The whole pack goes along with the pool, so a list of two nouns can still draw wrong options
    // and further questions from the other entries.
    return VocabQuizGenerator::generate(pool, pack.all(), askedIds, lang, caseLabel, random);
}

} // namespace vesk
