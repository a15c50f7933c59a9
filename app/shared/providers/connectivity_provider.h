#pragma once

#include "core/providers/providers.h"
#include "core/utils/clock.h"
#include "vesk/platform/connectivity.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vesk {

enum class ConnectivityStatus { connected, disconnected };

// Whether the internet can be reached, by one probe through the connectivity plugin: at the
// first listener, then every period and whenever the machine's network changes, for as long
// as someone listens. Only a status that differs from the last one reaches the listeners; a
// probe that fails or runs out of time counts as disconnected.
class ConnectivityChecker {
public:
    using Listener = std::function<void(ConnectivityStatus)>;

    ConnectivityChecker(platform::ConnectivityPlugin &plugin, platform::ConnectivityProbe probe,
        TimerSource &timers = systemTimers(), std::chrono::milliseconds period = std::chrono::seconds(10));
    ~ConnectivityChecker();
    ConnectivityChecker(const ConnectivityChecker &) = delete;
    ConnectivityChecker &operator=(const ConnectivityChecker &) = delete;

    // The first listener starts the checks; they stop when the last one is gone.
    [[nodiscard]] platform::Subscription listen(Listener listener);
    // The last status told to the listeners (none before the first probe has answered).
    [[nodiscard]] std::optional<ConnectivityStatus> lastStatus() const;
    [[nodiscard]] const platform::ConnectivityProbe &probe() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The checker of the application: an HTTPS HEAD to the build's probe address, 3 s time-out,
// no extra headers, status 200 meaning reachable.
[[nodiscard]] std::shared_ptr<ConnectivityChecker> createConnectivityChecker();

// The one checker of the container (tests override it with their own plugin and timers).
extern const Provider<std::shared_ptr<ConnectivityChecker>> connectivityCheckerProvider;
// The checker's statuses; built (and so listening) from its first use.
extern const StreamProvider<ConnectivityStatus> connectivityStatusStreamProvider;
// true for connected, false for disconnected.
extern const StreamProvider<bool> isOnlineProvider;
// The negation of the latest online value; false before the first one and when the stream failed.
extern const Provider<bool> isOfflineProvider;

// Has `reload` run each time the connection comes back while the asking provider lives: on a
// change from a known offline to online (a first report after start-up is no return), one
// event-loop turn later, so nothing is invalidated inside the listener of the value it ends.
void reloadOnReconnect(Ref &ref, std::function<void(ProviderContainer &)> reload);

} // namespace vesk
