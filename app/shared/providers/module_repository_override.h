#pragma once

#include "core/providers/http_client_provider.h"
#include "core/providers/provider_later.h"
#include "core/providers/providers.h"
#include "core/sync/offline_sync_providers.h"
#include "shared/providers/practice_context_providers.h"

#include <functional>
#include <memory>

namespace vesk {

// The override an exam-practice module registers for its repository provider: the client and the
// queue are read once, when the repository is first used; the store factory and the sync switch
// read their providers at every call, so attempts always go to the bucket active at that moment.
// `historyChanged` runs a turn after a refresh from the server changed a Teil's stored history
// (the module's hub reloads its progress), unless the repository's build is gone by then.
template <typename Impl, typename Store, typename Repository>
[[nodiscard]] Override moduleRepositoryOverride(
    const Provider<std::shared_ptr<Repository>> &provider, std::function<void(ProviderContainer &)> historyChanged = {})
{
    return override(provider, [historyChanged](Ref &ref) -> std::shared_ptr<Repository> {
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
        auto repository = std::make_shared<Impl>(
            *client, std::move(queue), [checked] { return Store(checked().read(activePracticeStorageBucketProvider)); },
            [checked] { return checked().read(accountRemoteSyncEnabledProvider); });
        if (historyChanged) {
            const ProviderLater later(ref);
            repository->setHistoryChanged([later, historyChanged](const QString &) { later(historyChanged); });
        }
        return repository;
    });
}

} // namespace vesk
