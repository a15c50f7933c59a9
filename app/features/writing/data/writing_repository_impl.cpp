#include "features/writing/data/writing_repository_impl.h"

#include "core/sync/offline_submit_queue.h"

namespace vesk {

WritingRepositoryImpl::WritingRepositoryImpl(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue,
    AttemptsStoreFactory attemptsStore, RemoteSyncSwitch remoteSyncEnabled)
    : m_client(client)
    , m_queue(queue ? std::move(queue) : std::make_shared<OfflineSubmitQueue>())
    , m_attemptsStore(std::move(attemptsStore))
    , m_remoteSyncEnabled(std::move(remoteSyncEnabled))
{
}

} // namespace vesk
