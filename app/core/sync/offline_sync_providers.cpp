#include "core/sync/offline_sync_providers.h"

#include "core/providers/http_client_provider.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/remote_submit.h"
#include "core/utils/run_detached.h"
#include "core/utils/shared_task.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/providers/demo_mode_provider.h"

namespace vesk {

namespace {

QCoro::Task<void> runShared(std::shared_ptr<SharedTask<void>> flush)
{
    co_await flush->run();
}

} // namespace

const Provider<std::shared_ptr<OfflineSubmitQueue>> offlineSubmitQueueProvider{
    "offlineSubmitQueue", [](Ref &) { return std::make_shared<OfflineSubmitQueue>(); }, {}};

const Provider<std::function<QCoro::Task<void>()>> offlineSubmitQueueFlusherProvider{"offlineSubmitQueueFlusher",
    [](Ref &ref) -> std::function<QCoro::Task<void>()> {
        HttpClient *client = ref.watch(httpClientProvider);
        auto queue = ref.watch(offlineSubmitQueueProvider);
        // Both triggers may fire for one reconnection: they share one flush.
        auto flush
            = std::make_shared<SharedTask<void>>([client, queue]() { return flushOfflineSubmitQueue(*client, queue); });
        return [flush]() { return runShared(flush); };
    },
    {}};

const Provider<bool> offlineSubmitQueueReconnectBinderProvider{
    "offlineSubmitQueueReconnectBinder", [](Ref &ref) {
        ProviderContainer &container = ref.container();
        const auto flush = [&container] {
            const auto flusher = container.read(offlineSubmitQueueFlusherProvider);
            runDetached(flusher(), QStringLiteral("offline submit queue flush"));
        };
        const auto isConnected = [](const AsyncValue<ConnectivityStatus> &status) {
            return !status.isLoading() && status.value() == ConnectivityStatus::connected;
        };
        ref.listen(connectivityStatusStreamProvider,
            [flush, isConnected](const auto &, const AsyncValue<ConnectivityStatus> &next) {
                if (isConnected(next))
                    flush();
            });
        ref.listen(isOnlineProvider, [flush](const AsyncValue<bool> &previous, const AsyncValue<bool> &next) {
            if (previous.value() == false && next.value() == true)
                flush();
        });
        // A first status that arrived while the stream was being set up counts as its event.
        if (isConnected(ref.read(connectivityStatusStreamProvider)))
            flush();
        return true;
    }};

const Provider<bool> accountRemoteSyncEnabledProvider{
    "accountRemoteSyncEnabled", [](Ref &ref) { return !ref.watch(isDemoExperienceProvider); }};

} // namespace vesk
