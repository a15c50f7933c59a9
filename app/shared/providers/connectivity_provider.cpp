#include "shared/providers/connectivity_provider.h"

#include "core/plugins/plugin_access.h"
#include "core/providers/provider_later.h"
#include "core/utils/run_detached.h"
#include "vesk/build_settings.h"

namespace vesk {

struct ConnectivityChecker::State {
    platform::ConnectivityPlugin *plugin = nullptr;
    platform::ConnectivityProbe probe;
    TimerSource *timers = nullptr;
    std::chrono::milliseconds period{};

    platform::Listeners<ConnectivityStatus> listeners;
    std::optional<ConnectivityStatus> last;
    TimerHandle timer;
    platform::Subscription networkChanged;
    bool running = false;
    quint64 run = 0; // a new run ignores the answers of probes started by an earlier one
    quint64 nextProbe = 0;
    quint64 appliedProbe = 0; // answers older than the one applied last are stale

    void start(const std::shared_ptr<State> &self)
    {
        running = true;
        ++run;
        const std::weak_ptr<State> weak = self;
        timer = timers->periodic(period, [weak] {
            if (auto state = weak.lock())
                state->check(state);
        });
        networkChanged = plugin->onNetworkChanged([weak] {
            if (auto state = weak.lock())
                state->check(state);
        });
        check(self);
    }

    void stop()
    {
        running = false;
        timer.cancel();
        networkChanged.cancel();
        last.reset();
    }

    void check(const std::shared_ptr<State> &self)
    {
        if (running)
            runDetached(probeOnce(self, run, ++nextProbe), QStringLiteral("connectivity probe"));
    }

    static QCoro::Task<> probeOnce(std::weak_ptr<State> weak, quint64 run, quint64 sequence)
    {
        platform::ConnectivityPlugin *plugin = nullptr;
        platform::ConnectivityProbe probe;
        if (auto state = weak.lock()) {
            plugin = state->plugin;
            probe = state->probe;
        }
        if (!plugin)
            co_return;
        const bool reachable = co_await plugin->probe(probe);
        auto state = weak.lock();
        if (!state || !state->running || state->run != run || sequence < state->appliedProbe)
            co_return;
        state->appliedProbe = sequence;
        const auto status = reachable ? ConnectivityStatus::connected : ConnectivityStatus::disconnected;
        if (state->last != status) {
            state->last = status;
            state->listeners.notify(status);
        }
    }
};

ConnectivityChecker::ConnectivityChecker(platform::ConnectivityPlugin &plugin, platform::ConnectivityProbe probe,
    TimerSource &timers, std::chrono::milliseconds period)
    : m_state(std::make_shared<State>())
{
    m_state->plugin = &plugin;
    m_state->probe = std::move(probe);
    m_state->timers = &timers;
    m_state->period = period;
}

ConnectivityChecker::~ConnectivityChecker()
{
    m_state->stop();
}

platform::Subscription ConnectivityChecker::listen(Listener listener)
{
    auto subscription = std::make_shared<platform::Subscription>(m_state->listeners.add(std::move(listener)));
    if (!m_state->running)
        m_state->start(m_state);
    const std::weak_ptr<State> weak = m_state;
    return platform::Subscription([weak, subscription] {
        subscription->cancel();
        if (auto state = weak.lock(); state && state->running && state->listeners.size() == 0)
            state->stop();
    });
}

std::optional<ConnectivityStatus> ConnectivityChecker::lastStatus() const
{
    return m_state->last;
}

const platform::ConnectivityProbe &ConnectivityChecker::probe() const
{
    return m_state->probe;
}

std::shared_ptr<ConnectivityChecker> createConnectivityChecker()
{
    platform::ConnectivityProbe probe;
    probe.url = QUrl(QStringLiteral(VESK_BUILD_CONNECTIVITY_PROBE_URL));
    probe.timeout = std::chrono::seconds(3);
    probe.successStatus = 200;
    return std::make_shared<ConnectivityChecker>(connectivityPlugin(), std::move(probe));
}

const Provider<std::shared_ptr<ConnectivityChecker>> connectivityCheckerProvider{
    "connectivityChecker", [](Ref &) { return createConnectivityChecker(); }, {}};

const StreamProvider<ConnectivityStatus> connectivityStatusStreamProvider{"connectivityStatusStream",
    [](Ref &ref, StreamSink<ConnectivityStatus> sink) {
        const auto checker = ref.watch(connectivityCheckerProvider);
        auto subscription = std::make_shared<platform::Subscription>(
            checker->listen([sink](ConnectivityStatus status) { sink.add(status); }));
        ref.onDispose([subscription] { subscription->cancel(); });
    },
    {}};

const StreamProvider<bool> isOnlineProvider{
    "isOnline", [](Ref &ref, StreamSink<bool> sink) {
        const auto forward = [sink](const AsyncValue<ConnectivityStatus> &status) {
            if (status.hasError())
                sink.addError(status.error());
            else if (!status.isLoading() && status.value())
                sink.add(*status.value() == ConnectivityStatus::connected);
        };
        ref.listen(connectivityStatusStreamProvider,
            [forward](const auto &, const AsyncValue<ConnectivityStatus> &next) { forward(next); });
        forward(ref.read(connectivityStatusStreamProvider));
    }};

const Provider<bool> isOfflineProvider{"isOffline", [](Ref &ref) {
                                           const auto online = ref.watch(isOnlineProvider);
                                           return !online.hasError() && online.value() && !*online.value();
                                       }};

void reloadOnReconnect(Ref &ref, std::function<void(ProviderContainer &)> reload)
{
    const ProviderLater later(ref);
    ref.listen(isOnlineProvider,
        [later, reload = std::move(reload)](const AsyncValue<bool> &previous, const AsyncValue<bool> &next) {
            if (previous.value() != std::optional<bool>(false) || next.value() != std::optional<bool>(true))
                return;
            later(reload);
        });
}

} // namespace vesk
