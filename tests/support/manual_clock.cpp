#include "support/manual_clock.h"

#include <algorithm>

namespace vesk {

ManualClock::ManualClock(QDateTime startUtc)
    : m_wallOrigin(startUtc.toUTC())
{
}

QDateTime ManualClock::nowUtc() const
{
    return m_wallOrigin.addMSecs(m_state->monotonic);
}

qint64 ManualClock::monotonicMs() const
{
    return m_state->monotonic;
}

void ManualClock::setNowUtc(const QDateTime &nowUtc)
{
    m_wallOrigin = nowUtc.toUTC().addMSecs(-m_state->monotonic);
}

TimerHandle ManualClock::singleShot(std::chrono::milliseconds delay, std::function<void()> callback)
{
    return add(std::max<qint64>(delay.count(), 0), 0, std::move(callback));
}

TimerHandle ManualClock::periodic(std::chrono::milliseconds interval, std::function<void()> callback)
{
    const auto period = std::max<qint64>(interval.count(), 1); // a zero period would never let advance() end
    return add(period, period, std::move(callback));
}

TimerHandle ManualClock::add(qint64 delay, qint64 interval, std::function<void()> callback)
{
    const auto id = m_state->nextId++;
    m_state->timers.emplace(id, Timer{m_state->monotonic + delay, interval, std::move(callback)});
    std::weak_ptr<State> weak = m_state;
    return TimerHandle([weak, id] {
        if (auto state = weak.lock())
            state->timers.erase(id);
    });
}

void ManualClock::advance(std::chrono::milliseconds span)
{
    auto state = m_state; // a callback may destroy this clock
    const qint64 target = state->monotonic + std::max<qint64>(span.count(), 0);
    for (;;) {
        // Looked up afresh each round: callbacks start and cancel timers.
        auto next = state->timers.end();
        for (auto it = state->timers.begin(); it != state->timers.end(); ++it) {
            if (it->second.due <= target && (next == state->timers.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == state->timers.end())
            break;
        state->monotonic = std::max(state->monotonic, next->second.due);
        auto callback = next->second.callback;
        if (next->second.interval > 0)
            next->second.due += next->second.interval;
        else
            state->timers.erase(next);
        callback();
    }
    state->monotonic = std::max(state->monotonic, target);
}

} // namespace vesk
