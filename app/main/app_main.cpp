#include "main/app_main.h"

#include "core/providers/http_client_provider.h"
#include "core/storage/speaking_attempts_local_storage.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/offline_sync_providers.h"
#include "features/listening/data/listening_repository_impl.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/listening/domain/listening_providers.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/reading/data/reading_repository_impl.h"
#include "features/reading/domain/reading_providers.h"
#include "features/speaking/data/speaking_repository_impl.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/sprachbausteine/data/local/sprachbausteine_attempts_local_storage.h"
#include "features/sprachbausteine/data/sprachbausteine_repository_impl.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/writing/data/writing_repository_impl.h"
#include "features/writing/domain/writing_providers.h"
#include "shared/providers/practice_context_providers.h"

namespace vesk {

namespace {

// One module's repository: the client and the queue are read once, when the repository is
// first used; the store factory and the sync switch read their providers at every call, so
// attempts always go to the bucket active at that moment.
template <typename Impl, typename Store, typename Repository>
Override repositoryOverride(const Provider<std::shared_ptr<Repository>> &provider)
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

} // namespace

std::vector<Override> appOverrides()
{
    std::vector<Override> overrides;
    overrides.push_back(
        repositoryOverride<SpeakingRepositoryImpl, SpeakingAttemptsLocalStorage>(speakingRepositoryProvider));
    overrides.push_back(
        repositoryOverride<WritingRepositoryImpl, WritingAttemptsLocalStorage>(writingRepositoryProvider));
    overrides.push_back(
        repositoryOverride<ListeningRepositoryImpl, ListeningAttemptsLocalStorage>(listeningRepositoryProvider));
    overrides.push_back(
        repositoryOverride<ReadingRepositoryImpl, ReadingAttemptsLocalStorage>(readingRepositoryProvider));
    overrides.push_back(repositoryOverride<SprachbausteineRepositoryImpl, SprachbausteineAttemptsLocalStorage>(
        sprachbausteineRepositoryProvider));
    return overrides;
}

std::unique_ptr<ProviderContainer> createAppContainer()
{
    return std::make_unique<ProviderContainer>(appOverrides());
}

} // namespace vesk
