#pragma once

#include "core/utils/clock.h"

#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The remaining time of a room, ticking every second: whole seconds until `expiresAt` (never
// below 0), or 600 while the room gave no expiry. A tick that finds the same value changes
// nothing, so the view redraws once per changed second; `rebuilds` counts those changes.
class SpeakingPeerSessionCountdownState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // A date-time, or none (null, undefined, an invalid date): the room gave no expiry.
    Q_PROPERTY(QVariant expiresAt READ expiresAtValue WRITE setExpiresAtValue NOTIFY expiresAtChanged)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingChanged)
    // "10:00", "59 s", "00 s".
    Q_PROPERTY(QString text READ text NOTIFY remainingChanged)
    Q_PROPERTY(int rebuilds READ rebuilds NOTIFY remainingChanged)

public:
    static constexpr int secondsWithoutExpiry = 600;

    explicit SpeakingPeerSessionCountdownState(QObject *parent = nullptr);

    [[nodiscard]] QDateTime expiresAt() const { return m_expiresAt; }
    void setExpiresAt(const QDateTime &expiresAt);
    [[nodiscard]] QVariant expiresAtValue() const { return m_expiresAt.isValid() ? QVariant(m_expiresAt) : QVariant(); }
    void setExpiresAtValue(const QVariant &expiresAt);
    [[nodiscard]] int remainingSeconds() const { return m_remaining; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] int rebuilds() const { return m_rebuilds; }

    // Clock and timers for tests; null goes back to the real ones. A running countdown reads the
    // new clock at once and ticks on the new timers.
    void setClock(Clock *clock);
    void setTimerSource(TimerSource *timers);

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void expiresAtChanged();
    void remainingChanged();

private:
    [[nodiscard]] int compute() const;
    void tick();
    void startTimer();

    QDateTime m_expiresAt;
    int m_remaining = secondsWithoutExpiry;
    int m_rebuilds = 0;
    bool m_complete = false;
    Clock *m_clock = nullptr;
    TimerSource *m_timers = nullptr;
    TimerHandle m_timer;
};

} // namespace vesk
