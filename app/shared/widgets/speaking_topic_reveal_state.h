#pragma once

#include "core/utils/clock.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// A stable hash of a text's UTF-16 code units (32-bit FNV-1a): the same number on every run
// and platform, so a topic keeps its picture and stars.
[[nodiscard]] quint32 stableTextHash(const QString &text);
// 1..5 stars for a text.
[[nodiscard]] int topicStarsFor(const QString &text);
// The pictures the reveal flips through: the packaged topic pictures, or the examiner hub
// picture when there are none.
[[nodiscard]] QStringList topicRevealSpinImages();
// The topic's own packaged picture when it has one, else a spin picture chosen by the title.
[[nodiscard]] QString topicRevealFinalImage(const QString &topicId, const QString &title);

// The draw of SpeakingTopicReveal: the picture changes every 150 ms until the reveal timer
// (2200 ms), the fallback timer (4 s) or skip() completes it; completed() is emitted once
// per draw. A new title or topic id starts a new draw; destruction cancels the timers, so a
// draw cut short never completes.
class SpeakingTopicRevealState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY topicChanged)
    Q_PROPERTY(QString topicId READ topicId WRITE setTopicId NOTIFY topicChanged)
    Q_PROPERTY(bool done READ done NOTIFY stateChanged)
    Q_PROPERTY(int index READ index NOTIFY stateChanged)
    Q_PROPERTY(QString spinImage READ spinImage NOTIFY stateChanged)
    Q_PROPERTY(QString finalImage READ finalImage NOTIFY topicChanged)
    // The stars of the card shown now: of "spin-<index>" while drawing, of the title once done.
    Q_PROPERTY(int stars READ stars NOTIFY stateChanged)
public:
    static constexpr std::chrono::milliseconds spinInterval{150};
    static constexpr std::chrono::milliseconds revealDuration{2200};
    static constexpr std::chrono::milliseconds fallbackDuration{4000};

    explicit SpeakingTopicRevealState(QObject *parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString topicId() const { return m_topicId; }
    void setTopicId(const QString &topicId);
    [[nodiscard]] bool done() const { return m_done; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] QString spinImage() const;
    [[nodiscard]] QString finalImage() const;
    [[nodiscard]] int stars() const;

    // Timers for tests; null goes back to the real ones. Set before the draw starts.
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    Q_INVOKABLE void skip() { complete(); }

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void topicChanged();
    void stateChanged();
    void completed();

private:
    void start();
    void complete();
    void cancelTimers();
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }

    QString m_title;
    QString m_topicId;
    bool m_done = false;
    int m_index = 0;
    bool m_started = false;
    TimerSource *m_timers = nullptr;
    TimerHandle m_spinTimer;
    TimerHandle m_revealTimer;
    TimerHandle m_fallbackTimer;
};

} // namespace vesk
