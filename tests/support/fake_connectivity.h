#pragma once

#include "vesk/platform/connectivity.h"

#include <QList>

namespace vesk::test {

// Reachability as the test says. Probes answer from the queue first, then the default.
class FakeConnectivity final : public platform::ConnectivityPlugin {
public:
    [[nodiscard]] QCoro::Task<bool> probe(platform::ConnectivityProbe probe) override;
    [[nodiscard]] platform::Subscription onNetworkChanged(std::function<void()> callback) override;

    void setReachable(bool reachable) { m_reachable = reachable; }
    void queueProbeResults(const QList<bool> &results) { m_queued.append(results); }
    // As if the machine's network had changed.
    void emitNetworkChanged() { m_listeners.notify(); }

    [[nodiscard]] const QList<platform::ConnectivityProbe> &probes() const { return m_probes; }
    [[nodiscard]] int listenerCount() const { return static_cast<int>(m_listeners.size()); }

private:
    bool m_reachable = true;
    QList<bool> m_queued;
    QList<platform::ConnectivityProbe> m_probes;
    platform::Listeners<> m_listeners;
};

} // namespace vesk::test
