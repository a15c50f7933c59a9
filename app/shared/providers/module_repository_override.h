#pragma once

#include "core/providers/http_client_provider.h"
#include "core/providers/providers.h"
#include "core/sync/offline_sync_providers.h"
#include "shared/providers/practice_context_providers.h"

#include <memory>

namespace vesk {

// The override an exam-practice module registers for its repository provider: the client and the
// queue are read once, when the repository is first used; the store factory and the sync switch
// read their providers at every call, so attempts always go to the bucket active at that moment.
template <typename Impl, typename Store, typename Repository>
[[nodiscard]] Override moduleRepositoryOverride(const Provider<std::shared_ptr<Repository>> &provider)
{
    return override(provider, [](Ref &ref) -> std::shared_ptr<Repository> {
        HttpClient *client = ref.read(httpClientProvider);
        auto queue = ref.read(offlineSubmitQueueProvider);
        ProviderContainer *container = &ref.container();
        return std::make_shared<Impl>(
            *client, std::move(queue),
            [container] { return Store(container->read(activePracticeStorageBucketProvider)); },
            [container] { return container->read(accountRemoteSyncEnabledProvider); });
    });
}

} // namespace vesk
