/*
 * Runs a stack of vocabulary cards as one index moving over a list that is fixed when it is built.
 * Until a pack is offered there is no list, and an index equal to the size of a list with words
 * means the stack is finished. commitDirection turns a drag into the direction that advance takes;
 * advance keeps the mark here and starts the progress controller's own without waiting for it.
 */
#include "features/vocab/presentation/controllers/vocab_flashcards_deck.h"

#include "core/providers/provider_container.h"
#include "core/utils/run_detached.h"
#include "features/vocab/domain/vocab_providers.h"

#include <cmath>

namespace vesk {

// Leaves a built deck as it is; the new value counts at the next build, after restart.
void VocabFlashcardsDeck::setPos(const QString &pos)
{
    if (pos == m_pos)
        return;
    m_pos = pos;
    Q_EMIT changed();
}

QVariant VocabFlashcardsDeck::current() const
{
    if (!m_deck || m_index >= m_deck->size())
        return {};
    return QVariant::fromValue(m_deck->at(m_index));
}

QVariant VocabFlashcardsDeck::next() const
{
    if (!m_deck || m_index + 1 >= m_deck->size())
        return {};
    return QVariant::fromValue(m_deck->at(m_index + 1));
}

QList<VocabEntry> VocabFlashcardsDeck::buildDeck(const VocabOfTheWeek &week, const QString &pos)
{
    const VocabPos chosen = pos.isEmpty() ? VocabPos::Other : vocabPosFromId(pos);
    const QList<VocabEntry> list = chosen == VocabPos::Other ? week.all() : week.group(chosen);
    QList<VocabEntry> deck;
    for (const VocabEntry &entry : list) {
        if (entry.progressStatus != VocabStatus::Known)
            deck << entry;
    }
    // A list that is known throughout is practised again in full.
    return deck.isEmpty() ? list : deck;
}

int VocabFlashcardsDeck::commitDirection(qreal offsetX, qreal velocity, qreal width)
{
    // On a deck 400 wide the limit is 112, so a slow drag of 100 returns 0 and one of 120 commits.
    if (std::abs(offsetX) <= 0.28 * width && std::abs(velocity) <= 900)
        return 0;
    if (offsetX > 0)
        return 1;
    if (offsetX < 0)
        return -1;
    // Reached only at an offset of exactly 0, where the flick alone gives the side.
    return velocity > 0 ? 1 : -1;
}

void VocabFlashcardsDeck::offerPack(const QVariant &week)
{
    if (week.canConvert<VocabOfTheWeek>())
        offerWeek(week.value<VocabOfTheWeek>());
}

void VocabFlashcardsDeck::offerWeek(const VocabOfTheWeek &week)
{
    if (m_deck)
        return;
    m_deck = buildDeck(week.withProgress(m_marked), m_pos);
    Q_EMIT changed();
}

void VocabFlashcardsDeck::advance(int direction)
{
    if (!m_deck || m_index >= m_deck->size())
        return;
    const VocabStatus status = direction >= 1 ? VocabStatus::Known : VocabStatus::Learning;
    m_marked.insert(m_deck->at(m_index).id, status);
    if (ProviderContainer *owner = m_container ? m_container : appContainer()) {
        runDetached(owner->notifier(vocabProgressControllerProvider).mark(m_deck->at(m_index).id, status),
            QStringLiteral("vocabulary flashcard mark"));
    }
    if (status == VocabStatus::Known)
        ++m_known;
    else
        ++m_learning;
    ++m_index;
    Q_EMIT changed();
}

// Keeps m_marked and builds nothing itself: the deck stays unbuilt until a pack is offered again.
void VocabFlashcardsDeck::restart()
{
    m_deck.reset();
    m_index = 0;
    m_known = 0;
    m_learning = 0;
    Q_EMIT changed();
}

} // namespace vesk
