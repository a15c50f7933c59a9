#include "core/utils/clock.h"

#include <QPointer>
#include <QTimer>

namespace vesk {

void SleepAwaitable::await_suspend(std::coroutine_handle<> waiter)
{
    m_timer = m_timers.singleShot(m_delay, [waiter] { waiter.resume(); });
}

QDateTime SystemClock::nowUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

qint64 SystemClock::monotonicMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

TimerHandle startTimer(std::chrono::milliseconds delay, bool singleShot, std::function<void()> callback)
{
    auto *timer = new QTimer;
    timer->setSingleShot(singleShot);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, singleShot, callback = std::move(callback)] {
        if (singleShot)
            timer->deleteLater();
        // A copy: the callback may cancel its own timer, which must not destroy the running function.
        auto run = callback;
        run();
    });
    timer->start(std::max(delay, std::chrono::milliseconds(0)));
    QPointer<QTimer> guard(timer);
    return TimerHandle([guard] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    });
}

} // namespace

TimerHandle SystemTimerSource::singleShot(std::chrono::milliseconds delay, std::function<void()> callback)
{
    return startTimer(delay, true, std::move(callback));
}

TimerHandle SystemTimerSource::periodic(std::chrono::milliseconds interval, std::function<void()> callback)
{
    // A zero interval would spin the loop; the shortest period is one millisecond.
    return startTimer(std::max(interval, std::chrono::milliseconds(1)), false, std::move(callback));
}

Clock &systemClock()
{
    static SystemClock clock;
    return clock;
}

TimerSource &systemTimers()
{
    static SystemTimerSource timers;
    return timers;
}

} // namespace vesk
