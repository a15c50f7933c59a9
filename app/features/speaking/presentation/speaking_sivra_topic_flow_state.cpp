/*
 * Moves the topic choice between its Mode, Pick and Spin steps and tells the page which topic was
 * chosen. Every step change goes through setStep, which cancels the spin timers, stamps the new
 * entry and runs that step's setup. Delayed callbacks compare this stamp, so one left from an
 * earlier visit does nothing. Picking follows the position the carousel reports, while the random
 * path draws its topic first and then plays a spin that ends on it.
 */
#include "features/speaking/presentation/speaking_sivra_topic_flow_state.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace vesk {

namespace {

QString topicCardId(const QVariant &card)
{
    return card.toMap().value(QStringLiteral("id")).toString();
}

} // namespace

SpeakingSivraTopicFlowState::SpeakingSivraTopicFlowState(QObject *parent)
    : QObject(parent)
{
}

void SpeakingSivraTopicFlowState::setTopics(const QVariantList &topics)
{
    if (topics == m_topics)
        return;
    m_topics = topics;
    // Keeps the position inside the new list: index 5 with three topics becomes 2, and an empty
    // list gives 0.
    m_currentIndex = std::clamp(m_currentIndex, 0, std::max(0, static_cast<int>(m_topics.size()) - 1));
    Q_EMIT topicsChanged();
    Q_EMIT pickChanged();
    Q_EMIT spinChanged();
}

void SpeakingSivraTopicFlowState::setSelectedTopicId(const QString &id)
{
    if (id == m_selectedTopicId)
        return;
    // The carousel does not move here; the selection is only read when Pick is entered.
    m_selectedTopicId = id;
    Q_EMIT inputsChanged();
}

void SpeakingSivraTopicFlowState::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT inputsChanged();
    Q_EMIT pickChanged();
    Q_EMIT spinChanged();
}

void SpeakingSivraTopicFlowState::setStartFailed(bool failed)
{
    if (failed == m_startFailed)
        return;
    m_startFailed = failed;
    Q_EMIT inputsChanged();
    Q_EMIT spinChanged();
}

QString SpeakingSivraTopicFlowState::counterLabel() const
{
    // The index counts from 0 and the label from 1, so index 0 of five topics reads "1 / 5".
    return QStringLiteral("%1 / %2").arg(m_currentIndex + 1).arg(m_topics.size());
}

QString SpeakingSivraTopicFlowState::topicIdAt(int index) const
{
    return index >= 0 && index < m_topics.size() ? topicCardId(m_topics.at(index)) : QString();
}

int SpeakingSivraTopicFlowState::indexOf(const QString &topicId) const
{
    for (int index = 0; index < m_topics.size(); ++index) {
        if (topicCardId(m_topics.at(index)) == topicId)
            return index;
    }
    return -1;
}

void SpeakingSivraTopicFlowState::setStep(Step step)
{
    // Asking for the current step changes nothing, so a running spin is not restarted.
    if (step == m_step)
        return;
    cancelSpinTimers();
    m_step = step;
    // Raised before the step's setup runs, because its delayed callbacks capture the new value.
    ++m_stepEntry;
    if (step == Pick)
        enterPick();
    else if (step == Spin)
        enterSpin();
    Q_EMIT stepChanged();
}

void SpeakingSivraTopicFlowState::reset()
{
    m_drawn.reset();
    m_spinDone = false;
    m_shownIndex = 0;
    m_currentIndex = 0;
    setStep(Mode);
    // Emitted here as well, since setStep stays silent when the step was already Mode.
    Q_EMIT pickChanged();
    Q_EMIT spinChanged();
}

void SpeakingSivraTopicFlowState::chooseRandom()
{
    if (!m_enabled || m_topics.isEmpty())
        return;
    // Both bounds are inclusive, hence size minus one.
    std::uniform_int_distribution<int> draw(0, static_cast<int>(m_topics.size()) - 1);
    // A copy of the card is kept, so the draw survives a change of the list. It must be set before
    // Spin is entered, as the spin ends on it.
    m_drawn = m_topics.at(draw(m_random)).toMap();
    Q_EMIT topicSelected(m_drawn->value(QStringLiteral("id")).toString());
    setStep(Spin);
}

void SpeakingSivraTopicFlowState::choosePick()
{
    if (m_enabled)
        setStep(Pick);
}

void SpeakingSivraTopicFlowState::goMode()
{
    m_drawn.reset();
    setStep(Mode);
}

void SpeakingSivraTopicFlowState::enterPick()
{
    // An unknown or empty selection gives -1 and so opens on the first card.
    m_currentIndex = std::max(0, indexOf(m_selectedTopicId));
    Q_EMIT pickChanged();
    if (m_topics.isEmpty())
        return;
    // After the first frame the page's selection follows the card the carousel opened on.
    const quint64 entry = m_stepEntry;
    QTimer::singleShot(0, this, [this, entry] {
        // Checking the step alone is not enough: after leaving and returning to Pick before this
        // runs, the step matches but the stamp does not.
        if (m_step == Pick && m_stepEntry == entry)
            Q_EMIT topicSelected(topicIdAt(m_currentIndex));
    });
}

void SpeakingSivraTopicFlowState::goTo(int index)
{
    if (!m_enabled || m_topics.isEmpty() || m_step != Pick)
        return;
    // Only asks the view to move; the current index changes when the carousel reports back through
    // settle.
    Q_EMIT carouselMoveRequested(std::clamp(index, 0, static_cast<int>(m_topics.size()) - 1));
}

void SpeakingSivraTopicFlowState::settle(int index)
{
    // An unchanged index is dropped, so coming to rest on the same card does not select it again.
    if (m_step != Pick || index < 0 || index >= m_topics.size() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    Q_EMIT pickChanged();
    Q_EMIT topicSelected(topicIdAt(index));
}

void SpeakingSivraTopicFlowState::tapCard(int index)
{
    if (!m_enabled || m_step != Pick || index < 0 || index >= m_topics.size())
        return;
    if (index == m_currentIndex)
        Q_EMIT topicSelected(topicIdAt(index));
    else
        goTo(index);
}

void SpeakingSivraTopicFlowState::enterSpin()
{
    m_spinDone = false;
    m_shownIndex = 0;
    Q_EMIT spinChanged();
    const auto count = static_cast<int>(m_topics.size());
    // A single card has nothing to cycle through. With three topics the shown index runs 0, 1, 2,
    // 0.
    if (count >= 2) {
        m_tickTimer = timers().periodic(spinTick, [this, count] {
            if (m_spinDone || m_step != Spin)
                return;
            m_shownIndex = (m_shownIndex + 1) % count;
            Q_EMIT spinChanged();
        });
    }
    m_completeTimer = timers().singleShot(spinDuration, [this] { completeSpin(); });
}

void SpeakingSivraTopicFlowState::completeSpin()
{
    if (m_step != Spin || m_spinDone)
        return;
    m_tickTimer.cancel();
    m_completeTimer.cancel();
    m_spinDone = true;
    // Lands on the drawn card, or on index 0 if it has left the list.
    m_shownIndex = m_drawn ? std::max(0, indexOf(m_drawn->value(QStringLiteral("id")).toString())) : 0;
    Q_EMIT spinChanged();
    const quint64 entry = m_stepEntry;
    // The final card stays visible for a pause before the start is requested; leaving Spin cancels
    // this.
    m_doneTimer = timers().singleShot(finalCardPause, [this, entry] {
        if (m_step != Spin || m_stepEntry != entry || !m_drawn)
            return;
        Q_EMIT startWithTopic(m_drawn->value(QStringLiteral("id")).toString());
    });
}

void SpeakingSivraTopicFlowState::cancelSpinTimers()
{
    m_tickTimer.cancel();
    m_completeTimer.cancel();
    m_doneTimer.cancel();
}

QVariantMap SpeakingSivraTopicFlowState::spinCard() const
{
    if (m_spinDone || m_topics.isEmpty())
        return m_drawn.value_or(QVariantMap());
    // The list may have shrunk since the spin began: shown index 4 with three topics gives card 1.
    return m_topics.value(m_shownIndex % m_topics.size()).toMap();
}

QString SpeakingSivraTopicFlowState::spinCardKey() const
{
    const QString id = spinCard().value(QStringLiteral("id")).toString();
    // The prefix changes the key even when the last spinning card is the drawn one: "spin-a-2"
    // becomes "final-a".
    if (m_spinDone)
        return QStringLiteral("final-") + id;
    return QStringLiteral("spin-%1-%2").arg(id).arg(m_shownIndex);
}

} // namespace vesk
