#pragma once

#include "core/sync/offline_submit_queue.h"

#include <QString>

#include <functional>
#include <memory>

namespace vesk {

class HttpClient;

// The four inputs every exam-practice repository is built with by its feature's registration:
// the shared client, the offline submit queue, a factory of the module's attempts store and the
// remote-sync switch.
template <typename Store> class ModuleRepositoryInputs {
public:
    // Called at every store operation: a new store of the bucket active at that moment.
    using AttemptsStoreFactory = std::function<Store()>;
    // Called at every decision to synchronise with the account.
    using RemoteSyncSwitch = std::function<bool()>;

    // Without a queue, the repository makes its own over the shared preferences.
    ModuleRepositoryInputs(HttpClient &client, std::shared_ptr<OfflineSubmitQueue> queue,
        AttemptsStoreFactory attemptsStore, RemoteSyncSwitch remoteSyncEnabled)
        : m_client(client)
        , m_queue(queue ? std::move(queue) : std::make_shared<OfflineSubmitQueue>())
        , m_attemptsStore(std::move(attemptsStore))
        , m_remoteSyncEnabled(std::move(remoteSyncEnabled))
    {
    }

    [[nodiscard]] HttpClient &client() const { return m_client; }
    [[nodiscard]] const std::shared_ptr<OfflineSubmitQueue> &queue() const { return m_queue; }
    [[nodiscard]] Store attemptsStore() const { return m_attemptsStore(); }
    [[nodiscard]] bool remoteSyncEnabled() const { return m_remoteSyncEnabled(); }

    // Told of each Teil whose stored history a refresh from the server changed: what shows
    // progress worked out from it (the module's hub) reloads. Set by the feature's registration.
    void setHistoryChanged(std::function<void(const QString &teilId)> changed)
    {
        m_historyChanged = std::move(changed);
    }
    void historyChanged(const QString &teilId) const
    {
        if (m_historyChanged)
            m_historyChanged(teilId);
    }

private:
    HttpClient &m_client;
    std::shared_ptr<OfflineSubmitQueue> m_queue;
    AttemptsStoreFactory m_attemptsStore;
    RemoteSyncSwitch m_remoteSyncEnabled;
    std::function<void(const QString &)> m_historyChanged;
};

} // namespace vesk
