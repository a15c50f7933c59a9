/*
 * Counts down the seconds left until a room expires and presents them as text. `compute` derives
 * the value afresh from the clock each time, so a late or missed tick causes no drift. Nothing
 * runs until `componentComplete`, which publishes the first value and starts the one-second timer;
 * from then on a new expiry or clock takes effect through `tick` at once.
 */
#include "features/speaking_peer/presentation/views/speaking_peer_session_countdown_state.h"

#include "core/utils/duration_format.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"

#include <algorithm>
#include <limits>

namespace vesk {

SpeakingPeerSessionCountdownState::SpeakingPeerSessionCountdownState(QObject *parent)
    : QObject(parent)
{
}

void SpeakingPeerSessionCountdownState::setExpiresAt(const QDateTime &expiresAt)
{
    // Two invalid dates count as equal, whatever they hold.
    if (expiresAt.isValid() == m_expiresAt.isValid() && (!expiresAt.isValid() || expiresAt == m_expiresAt))
        return;
    m_expiresAt = expiresAt;
    Q_EMIT expiresAtChanged();
    if (m_complete)
        tick();
}

void SpeakingPeerSessionCountdownState::setExpiresAtValue(const QVariant &expiresAt)
{
    // Only a real date-time is taken: a string is not parsed and means no expiry.
    setExpiresAt(expiresAt.metaType() == QMetaType::fromType<QDateTime>() ? expiresAt.toDateTime() : QDateTime());
}

QString SpeakingPeerSessionCountdownState::text() const
{
    return formatTimerDisplay(m_remaining);
}

void SpeakingPeerSessionCountdownState::componentComplete()
{
    m_complete = true;
    // Set directly rather than through `tick`, so the first value is announced even if it is still
    // 600 and does not count as a rebuild.
    m_remaining = compute();
    Q_EMIT remainingChanged();
    startTimer();
}

void SpeakingPeerSessionCountdownState::setClock(Clock *clock)
{
    m_clock = clock;
    if (m_complete)
        tick();
}

void SpeakingPeerSessionCountdownState::setTimerSource(TimerSource *timers)
{
    m_timers = timers;
    if (m_complete)
        startTimer();
}

void SpeakingPeerSessionCountdownState::startTimer()
{
    TimerSource &timers = m_timers ? *m_timers : systemTimers();
    m_timer = timers.periodic(std::chrono::seconds(1), [this] { tick(); });
}

int SpeakingPeerSessionCountdownState::compute() const
{
    if (!m_expiresAt.isValid())
        return secondsWithoutExpiry;
    const Clock &clock = m_clock ? *m_clock : systemClock();
    const qint64 seconds = SpeakingRoomExpiry::remainingSeconds(m_expiresAt, clock.nowUtc());
    // Clamped while still 64 bits wide: -5 becomes 0, and 3000000000 becomes 2147483647 instead of
    // overflowing the int.
    return int(std::clamp<qint64>(seconds, 0, std::numeric_limits<int>::max()));
}

void SpeakingPeerSessionCountdownState::tick()
{
    const int next = compute();
    if (next == m_remaining)
        return;
    m_remaining = next;
    ++m_rebuilds;
    Q_EMIT remainingChanged();
}

} // namespace vesk
