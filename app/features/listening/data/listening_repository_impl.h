#pragma once

#include "core/storage/listening_attempts_local_storage.h"
#include "features/listening/domain/listening_repository.h"

#include <functional>
#include <memory>

namespace vesk {

class HttpClient;
class OfflineSubmitQueue;

// Stand-in: holds the four inputs `main` builds it with and does nothing else yet; the
// listening module fills in its operations.
class ListeningRepositoryImpl final : public ListeningRepository {
public:
    // Called at every store operation: a new store of the bucket active at that moment.
    using AttemptsStoreFactory = std::function<ListeningAttemptsLocalStorage()>;
    // Called at every decision to synchronise with the account.
    using RemoteSyncSwitch = std::function<bool()>;

    // Without a queue, the repository makes its own over the shared preferences.
    ListeningRepositoryImpl(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue,
        AttemptsStoreFactory attemptsStore, RemoteSyncSwitch remoteSyncEnabled);

    [[nodiscard]] HttpClient &client() const { return m_client; }
    [[nodiscard]] const std::shared_ptr<OfflineSubmitQueue> &queue() const { return m_queue; }
    [[nodiscard]] ListeningAttemptsLocalStorage attemptsStore() const { return m_attemptsStore(); }
    [[nodiscard]] bool remoteSyncEnabled() const { return m_remoteSyncEnabled(); }

private:
    HttpClient &m_client;
    std::shared_ptr<OfflineSubmitQueue> m_queue;
    AttemptsStoreFactory m_attemptsStore;
    RemoteSyncSwitch m_remoteSyncEnabled;
};

} // namespace vesk
