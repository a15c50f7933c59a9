#pragma once

#include "support/machine_time.h"

#include <QCoroTask>
#include <QTest>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace vesk::test {

namespace detail {
template <typename T> struct AwaitState {
    bool done = false;
    std::conditional_t<std::is_void_v<T>, std::optional<bool>, std::optional<T>> value;
    std::exception_ptr error;
};

// "awaitTask in <test function>(<data tag>): ..." for a task that did not finish in time.
inline std::string timeoutMessage(int timeoutMs)
{
    std::string where = QTest::currentTestFunction() ? QTest::currentTestFunction() : "initTestCase";
    if (QTest::currentDataTag() && *QTest::currentDataTag())
        where += std::string("(") + QTest::currentDataTag() + ")";
    return "awaitTask in " + where + ": the task did not finish within " + std::to_string(timeoutMs) + " ms";
}

template <typename T> QCoro::Task<> awaitInto(QCoro::Task<T> task, std::shared_ptr<AwaitState<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->value = true;
        } else {
            state->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
}
} // namespace detail

// Runs the event loop until `task` finishes and answers its result, or rethrows its
// exception (QCoro 0.8's waitFor never returns when the task throws). A task that has not
// finished after `timeoutMs` (as on two free cores, scaled to the machine: machine_time.h) fails
// the current test, named with its data tag, and throws std::runtime_error to end it (even where
// a caller expects some other exception).
template <typename T> T awaitTask(QCoro::Task<T> task, int timeoutMs = 10000)
{
    timeoutMs = scaledMs(timeoutMs);
    auto state = std::make_shared<detail::AwaitState<T>>();
    detail::awaitInto(std::move(task), state);
    if (!state->done && !QTest::qWaitFor([&] { return state->done; }, timeoutMs)) {
        const std::string message = detail::timeoutMessage(timeoutMs);
        QTest::qFail(message.c_str(), __FILE__, __LINE__);
        throw std::runtime_error(message);
    }
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->value);
}

} // namespace vesk::test
