#pragma once

#include "core/utils/clock.h"

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace vesk {

class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(std::chrono::milliseconds timeout);
    [[nodiscard]] std::chrono::milliseconds timeout() const { return m_timeout; }

private:
    std::chrono::milliseconds m_timeout;
};

namespace detail {

template <typename T> struct TimeoutRace {
    bool settled = false;
    bool timedOut = false;
    std::conditional_t<std::is_void_v<T>, std::optional<bool>, std::optional<T>> value;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    TimerHandle timer;

    void settle()
    {
        settled = true;
        if (auto resume = std::exchange(waiter, {}))
            resume.resume();
    }
};

// Has a constructor on purpose: g++ 12 destroys an aggregate-initialised temporary in a
// co_await expression twice.
template <typename T> struct TimeoutRaceAwaiter {
    explicit TimeoutRaceAwaiter(std::shared_ptr<TimeoutRace<T>> awaited)
        : race(std::move(awaited))
    {
    }
    std::shared_ptr<TimeoutRace<T>> race;
    [[nodiscard]] bool await_ready() const noexcept { return race->settled; }
    void await_suspend(std::coroutine_handle<> waiter) { race->waiter = waiter; }
    void await_resume() const noexcept { }
};

// Keeps the task alive until it finishes, even when the race was lost to the timer
// (a coroutine cannot be cancelled; its late result is dropped).
template <typename T> QCoro::Task<> awaitInto(std::shared_ptr<TimeoutRace<T>> race, QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            race->value = true;
        } else {
            race->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        race->error = std::current_exception();
    }
    if (!race->settled)
        race->settle();
}

} // namespace detail

// Awaits `task`, or throws TimeoutError once `timeout` has passed on `timers` without it
// finishing. The task's own exception passes through unchanged.
template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds timeout, TimerSource &timers = systemTimers())
{
    auto race = std::make_shared<detail::TimeoutRace<T>>();
    detail::awaitInto(race, std::move(task));
    if (!race->settled) {
        // The callback holds the race weakly: a finished race must not be kept by its timer.
        std::weak_ptr<detail::TimeoutRace<T>> weak = race;
        race->timer = timers.singleShot(timeout, [weak] {
            if (auto lost = weak.lock(); lost && !lost->settled) {
                lost->timedOut = true;
                lost->settle();
            }
        });
        co_await detail::TimeoutRaceAwaiter<T>(race);
    }
    race->timer.cancel();
    if (race->timedOut)
        throw TimeoutError(timeout);
    if (race->error)
        std::rethrow_exception(race->error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*race->value);
}

} // namespace vesk
