#pragma once

#include "vesk/platform/listeners.h"

#include <QDateTime>

#include <chrono>
#include <coroutine>
#include <functional>

namespace vesk {

// Time as code that schedules or stamps things sees it. Injected, so that tests can run
// hours of countdowns and retries in microseconds.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime nowUtc() const = 0;
    // Milliseconds since an arbitrary origin; never goes back, unlike the wall clock.
    [[nodiscard]] virtual qint64 monotonicMs() const = 0;
};

// Cancels its timer when destroyed (or on cancel()). Move-only.
using TimerHandle = platform::Subscription;

class TimerSource;

// `co_await timers.sleep(d)`: resumes once `d` has passed on that source. Destroying the
// suspended coroutine cancels the timer.
class SleepAwaitable {
public:
    SleepAwaitable(TimerSource &timers, std::chrono::milliseconds delay)
        : m_timers(timers)
        , m_delay(delay)
    {
    }

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter);
    void await_resume() noexcept { m_timer.cancel(); }

private:
    TimerSource &m_timers;
    std::chrono::milliseconds m_delay;
    TimerHandle m_timer;
};

// Timers on the thread's event loop. Callbacks run on that loop, never inside the call
// that scheduled them. Dropping the returned handle cancels the timer.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    [[nodiscard]] virtual TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
    [[nodiscard]] virtual TimerHandle periodic(std::chrono::milliseconds interval, std::function<void()> callback) = 0;

    [[nodiscard]] SleepAwaitable sleep(std::chrono::milliseconds delay) { return SleepAwaitable(*this, delay); }
};

// The real clock: QDateTime and std::chrono::steady_clock.
class SystemClock final : public Clock {
public:
    [[nodiscard]] QDateTime nowUtc() const override;
    [[nodiscard]] qint64 monotonicMs() const override;
};

// The real timers: one QTimer each.
class SystemTimerSource final : public TimerSource {
public:
    [[nodiscard]] TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override;
    [[nodiscard]] TimerHandle periodic(std::chrono::milliseconds interval, std::function<void()> callback) override;
};

// The process-wide real instances, for code that is not handed a test double.
[[nodiscard]] Clock &systemClock();
[[nodiscard]] TimerSource &systemTimers();

} // namespace vesk
