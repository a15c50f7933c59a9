#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace vesk::platform {

// Cancels its listener when destroyed (or on cancel()). Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel)
        : m_cancel(std::move(cancel))
    {
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    Subscription(Subscription &&other) noexcept
        : m_cancel(std::exchange(other.m_cancel, {}))
    {
    }
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (auto cancel = std::exchange(m_cancel, {}))
            cancel();
    }
    [[nodiscard]] bool isActive() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

// A list of callbacks that plugins notify. Header-only so that interfaces need no moc.
// Listeners may cancel themselves (or others) while being notified.
template <typename... Args> class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    [[nodiscard]] Subscription add(Callback callback)
    {
        const auto id = m_state->nextId++;
        m_state->callbacks.emplace(id, std::move(callback));
        std::weak_ptr<State> weak = m_state;
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                state->callbacks.erase(id);
        });
    }

    void notify(const Args &...args) const
    {
        auto state = m_state; // keeps the list alive if a callback destroys the owner
        std::vector<std::uint64_t> ids;
        ids.reserve(state->callbacks.size());
        for (const auto &[id, callback] : state->callbacks)
            ids.push_back(id);
        for (auto id : ids) {
            auto it = state->callbacks.find(id);
            if (it == state->callbacks.end())
                continue; // cancelled by an earlier callback
            auto callback = it->second;
            callback(args...);
        }
    }

    [[nodiscard]] std::size_t size() const { return m_state->callbacks.size(); }

private:
    struct State {
        std::uint64_t nextId = 1;
        std::map<std::uint64_t, Callback> callbacks;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace vesk::platform
