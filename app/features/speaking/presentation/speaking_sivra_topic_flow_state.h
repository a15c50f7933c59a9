#pragma once

#include "core/utils/clock.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <random>

namespace vesk {

// How the learner finds the topic of a conversation with the examiner: a random draw (the spin)
// or a pick from the carousel of topic cards. It lives as long as the setup's topic choice and
// starts in the mode step each time. The page hears the selection (topicSelected), the request to
// start (startWithTopic) and every change of step.
//
// Topics are the cards of speakingSivraTopicCards ("id", "title", ...), in the backend's order.
class SpeakingSivraTopicFlowState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList topics READ topics WRITE setTopics NOTIFY topicsChanged)
    Q_PROPERTY(QString selectedTopicId READ selectedTopicId WRITE setSelectedTopicId NOTIFY inputsChanged)
    // False while the page starts a session: no choice reacts.
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY inputsChanged)
    // The page's last start failed (its error shows under the flow).
    Q_PROPERTY(bool startFailed READ startFailed WRITE setStartFailed NOTIFY inputsChanged)
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    // The pick step.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY pickChanged)
    Q_PROPERTY(QString counterLabel READ counterLabel NOTIFY pickChanged)
    Q_PROPERTY(bool showArrows READ showArrows NOTIFY pickChanged)
    Q_PROPERTY(bool previousEnabled READ previousEnabled NOTIFY pickChanged)
    Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY pickChanged)
    // The spin step.
    Q_PROPERTY(bool spinDone READ spinDone NOTIFY spinChanged)
    Q_PROPERTY(int shownIndex READ shownIndex NOTIFY spinChanged)
    Q_PROPERTY(QVariantMap spinCard READ spinCard NOTIFY spinChanged)
    Q_PROPERTY(QString spinCardKey READ spinCardKey NOTIFY spinChanged)
    Q_PROPERTY(bool spinBackEnabled READ spinBackEnabled NOTIFY spinChanged)
public:
    enum Step { Mode, Pick, Spin };
    Q_ENUM(Step)

    static constexpr std::chrono::milliseconds spinTick{150};
    static constexpr std::chrono::milliseconds spinDuration{2200};
    static constexpr std::chrono::milliseconds finalCardPause{500};

    explicit SpeakingSivraTopicFlowState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList topics() const { return m_topics; }
    void setTopics(const QVariantList &topics);
    [[nodiscard]] QString selectedTopicId() const { return m_selectedTopicId; }
    void setSelectedTopicId(const QString &id);
    [[nodiscard]] bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool startFailed() const { return m_startFailed; }
    void setStartFailed(bool failed);
    [[nodiscard]] int step() const { return m_step; }

    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] QString counterLabel() const;
    [[nodiscard]] bool showArrows() const { return m_topics.size() >= 2; }
    [[nodiscard]] bool previousEnabled() const { return m_enabled && m_currentIndex > 0; }
    [[nodiscard]] bool nextEnabled() const { return m_enabled && m_currentIndex < m_topics.size() - 1; }

    [[nodiscard]] bool spinDone() const { return m_spinDone; }
    [[nodiscard]] int shownIndex() const { return m_shownIndex; }
    [[nodiscard]] QVariantMap spinCard() const;
    [[nodiscard]] QString spinCardKey() const;
    // While the draw runs; once done only after a failed start, so that the learner can choose
    // again instead of facing a card that nothing follows.
    [[nodiscard]] bool spinBackEnabled() const { return !m_spinDone || (m_startFailed && m_enabled); }

    // A new topic choice: the mode step, nothing drawn, no timer running.
    Q_INVOKABLE void reset();
    // The mode step's two cards.
    Q_INVOKABLE void chooseRandom();
    Q_INVOKABLE void choosePick();
    // The back arrow of the pick and spin steps: forgets the drawn topic.
    Q_INVOKABLE void goMode();
    // The arrows and a tap on a neighbour: asks the carousel to move (carouselMoveRequested).
    Q_INVOKABLE void goTo(int index);
    // The carousel came to rest on a page.
    Q_INVOKABLE void settle(int index);
    Q_INVOKABLE void tapCard(int index);
    // "Skip" during the draw.
    Q_INVOKABLE void skip() { completeSpin(); }

    // Timers for tests; null goes back to the real ones. Set before a draw starts.
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

Q_SIGNALS:
    void topicsChanged();
    void inputsChanged();
    void stepChanged();
    void pickChanged();
    void spinChanged();
    void topicSelected(const QString &topicId);
    void startWithTopic(const QString &topicId);
    // The carousel should animate to this card (500 ms) and then report settle().
    void carouselMoveRequested(int index);

private:
    void setStep(Step step);
    void enterPick();
    void enterSpin();
    void completeSpin();
    void cancelSpinTimers();
    [[nodiscard]] QString topicIdAt(int index) const;
    [[nodiscard]] int indexOf(const QString &topicId) const;
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }

    QVariantList m_topics;
    QString m_selectedTopicId;
    bool m_enabled = true;
    bool m_startFailed = false;
    Step m_step = Mode;
    // Grows with every entry into a step, so that late work of a step that went away does nothing.
    quint64 m_stepEntry = 0;
    std::mt19937 m_random{std::random_device{}()};
    std::optional<QVariantMap> m_drawn;

    int m_currentIndex = 0;

    bool m_spinDone = false;
    int m_shownIndex = 0;
    TimerHandle m_tickTimer;
    TimerHandle m_completeTimer;
    TimerHandle m_doneTimer;
    TimerSource *m_timers = nullptr;
};

} // namespace vesk
