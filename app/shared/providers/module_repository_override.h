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
        // A refresh that answers after this build is gone (its container disposed, the repository
        // replaced) must not reach the container: its store calls fail as the refresh's errors do.
        auto live = std::make_shared<bool>(true);
        ref.onDispose([live] { *live = false; });
        const auto checked = [container, live]() -> ProviderContainer & {
            if (!*live)
                throw ProviderDisposedError("the module repository outlived its provider");
            return *container;
        };
        return std::make_shared<Impl>(
            *client, std::move(queue), [checked] { return Store(checked().read(activePracticeStorageBucketProvider)); },
            [checked] { return checked().read(accountRemoteSyncEnabledProvider); });
    });
}

} // namespace vesk
