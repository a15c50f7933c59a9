#include "support/fake_connectivity.h"

namespace vesk::test {

QCoro::Task<bool> FakeConnectivity::probe(platform::ConnectivityProbe probe)
{
    m_probes.append(probe);
    co_return m_queued.isEmpty() ? m_reachable : m_queued.takeFirst();
}

platform::Subscription FakeConnectivity::onNetworkChanged(std::function<void()> callback)
{
    return m_listeners.add(std::move(callback));
}

} // namespace vesk::test
