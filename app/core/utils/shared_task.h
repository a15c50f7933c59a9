#pragma once

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace vesk {

// One running operation that many callers share ("one refresh, many waiters"). The first
// run() starts the operation; runs while it is in flight await that same operation and get
// its result, or its exception. Once it has finished, the next run() starts a new one.
// Destroying the SharedTask does not cancel an operation in flight: its waiters still get
// their result.
template <typename T> class SharedTask {
public:
    using Factory = std::function<QCoro::Task<T>()>;

    explicit SharedTask(Factory factory)
        : m_core(std::make_shared<Core>(Core{std::move(factory), nullptr}))
    {
    }
    SharedTask(const SharedTask &) = delete;
    SharedTask &operator=(const SharedTask &) = delete;
    SharedTask(SharedTask &&) noexcept = default;
    SharedTask &operator=(SharedTask &&) noexcept = default;

    [[nodiscard]] QCoro::Task<T> run()
    {
        auto operation = m_core->current;
        if (!operation)
            operation = start();
        co_await Awaiter(operation);
        if (operation->error)
            std::rethrow_exception(operation->error);
        // A copy for each waiter: QCoro 0.8 moves from a non-const lvalue given to co_return,
        // which would leave the next waiter an empty value.
        if constexpr (!std::is_void_v<T>)
            co_return T(*operation->value);
    }

    [[nodiscard]] bool isRunning() const { return m_core && m_core->current != nullptr; }

private:
    struct Operation {
        bool finished = false;
        std::conditional_t<std::is_void_v<T>, std::optional<bool>, std::optional<T>> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };
    struct Core {
        Factory factory;
        std::shared_ptr<Operation> current;
    };
    // Has a constructor on purpose: g++ 12 destroys an aggregate-initialised temporary
    // in a co_await expression twice.
    struct Awaiter {
        explicit Awaiter(std::shared_ptr<Operation> awaited)
            : operation(std::move(awaited))
        {
        }
        std::shared_ptr<Operation> operation;
        [[nodiscard]] bool await_ready() const noexcept { return operation->finished; }
        void await_suspend(std::coroutine_handle<> waiter) { operation->waiters.push_back(waiter); }
        void await_resume() const noexcept { }
    };

    std::shared_ptr<Operation> start()
    {
        auto operation = std::make_shared<Operation>();
        m_core->current = operation;
        // Runs until its first suspension; it may even finish here.
        drive(m_core, operation, m_core->factory);
        return operation;
    }

    // The factory is copied into the frame so that a lambda's captures outlive the SharedTask.
    static QCoro::Task<> drive(std::weak_ptr<Core> core, std::shared_ptr<Operation> operation, Factory factory)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await factory();
                operation->value = true;
            } else {
                operation->value.emplace(co_await factory());
            }
        } catch (...) {
            operation->error = std::current_exception();
        }
        operation->finished = true;
        // Cleared before the waiters resume, so that a waiter calling run() starts afresh.
        if (auto owner = core.lock(); owner && owner->current == operation)
            owner->current.reset();
        const auto waiters = std::exchange(operation->waiters, {});
        for (auto waiter : waiters)
            waiter.resume();
    }

    std::shared_ptr<Core> m_core;
};

} // namespace vesk
