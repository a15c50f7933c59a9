#pragma once

#include <QCoreApplication>
#include <QCoroTask>
#include <QMetaObject>

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace vesk {

// Runs the coroutines handed to it one after another, in the order they arrive: each starts
// when the one before has ended, however it ended. For work that reads a state, awaits, and
// writes the state back (a download between reading and writing a cache's index), so that two
// such runs never write over each other's update.
class SerialTaskQueue {
public:
    template <typename T> [[nodiscard]] QCoro::Task<T> run(std::function<QCoro::Task<T>()> work)
    {
        const auto state = m_state;
        co_await TurnAwaiter(state);
        const Turn turn(state);
        co_return co_await work();
    }

    // Whether a run is under way or waiting.
    [[nodiscard]] bool isBusy() const { return m_state->busy; }

private:
    struct State {
        bool busy = false;
        std::deque<std::coroutine_handle<>> waiting;
    };

    // Takes the turn at once when nobody holds it, else waits in line.
    class TurnAwaiter {
    public:
        explicit TurnAwaiter(std::shared_ptr<State> state)
            : m_state(std::move(state))
        {
        }
        [[nodiscard]] bool await_ready() const noexcept
        {
            if (m_state->busy)
                return false;
            m_state->busy = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiter) { m_state->waiting.push_back(waiter); }
        void await_resume() const noexcept { }

    private:
        std::shared_ptr<State> m_state;
    };

    // Hands the turn to the next in line when the run ends. The next one resumes from the event
    // loop, never inside the ending coroutine.
    class Turn {
    public:
        explicit Turn(std::shared_ptr<State> state)
            : m_state(std::move(state))
        {
        }
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        ~Turn()
        {
            if (m_state->waiting.empty() || !QCoreApplication::instance()) {
                m_state->busy = false;
                return;
            }
            const auto next = m_state->waiting.front();
            m_state->waiting.pop_front();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
        }

    private:
        std::shared_ptr<State> m_state;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace vesk
