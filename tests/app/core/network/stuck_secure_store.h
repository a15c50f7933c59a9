#pragma once

#include "vesk/platform/secure_store.h"

#include <QMap>
#include <QSet>

#include <coroutine>
#include <utility>
#include <vector>

namespace vesk::test {

// A credential store that takes calls and answers none until released: a stuck Secret Service.
// Only the calls on `stuckKeys` wait when it names any; the other keys answer from `values`.
// Destroying the store releases what still waits, so no coroutine is left behind.
class StuckSecureStore final : public platform::SecureStorePlugin {
public:
    QSet<QString> stuckKeys;
    QMap<QString, QString> values;

    ~StuckSecureStore() override { release(); }

    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override
    {
        if (isStuck(key)) {
            co_await Park(*this);
            co_return std::nullopt;
        }
        co_return values.contains(key) ? std::optional<QString>(values.value(key)) : std::nullopt;
    }
    [[nodiscard]] QCoro::Task<void> write(QString key, QString value) override
    {
        if (isStuck(key))
            co_await Park(*this);
        else
            values.insert(key, value);
    }
    [[nodiscard]] QCoro::Task<void> remove(QString key) override
    {
        if (isStuck(key))
            co_await Park(*this);
        else
            values.remove(key);
    }

    [[nodiscard]] int waitingCalls() const { return static_cast<int>(m_parked.size()); }
    // Lets every waiting call finish without effect (a read then finds nothing).
    void release()
    {
        for (auto call : std::exchange(m_parked, {}))
            call.resume();
    }

private:
    [[nodiscard]] bool isStuck(const QString &key) const { return stuckKeys.isEmpty() || stuckKeys.contains(key); }

    class Park {
    public:
        explicit Park(StuckSecureStore &store)
            : m_store(store)
        {
        }
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> call) { m_store.m_parked.push_back(call); }
        void await_resume() const noexcept { }

    private:
        StuckSecureStore &m_store;
    };

    std::vector<std::coroutine_handle<>> m_parked;
};

} // namespace vesk::test
