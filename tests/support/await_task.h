#pragma once

#include <QCoroTask>
#include <QTest>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace vesk::test {

namespace detail {
template <typename T> struct AwaitState {
    bool done = false;
    std::conditional_t<std::is_void_v<T>, std::optional<bool>, std::optional<T>> value;
    std::exception_ptr error;
};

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
// exception (QCoro 0.8's waitFor never returns when the task throws). Throws
// std::runtime_error when the task has not finished after `timeoutMs`.
template <typename T> T awaitTask(QCoro::Task<T> task, int timeoutMs = 10000)
{
    auto state = std::make_shared<detail::AwaitState<T>>();
    detail::awaitInto(std::move(task), state);
    if (!state->done && !QTest::qWaitFor([&] { return state->done; }, timeoutMs))
        throw std::runtime_error("awaitTask: the task did not finish in time");
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->value);
}

} // namespace vesk::test
