#pragma once

#include "vesk/platform/connectivity.h"

#include <memory>

class QNetworkAccessManager;

namespace vesk::host {

// Reachability by one HEAD request, and network changes from QNetworkInformation.
class HttpConnectivityPlugin final : public platform::ConnectivityPlugin {
public:
    HttpConnectivityPlugin();
    ~HttpConnectivityPlugin() override;

    [[nodiscard]] QCoro::Task<bool> probe(platform::ConnectivityProbe probe) override;
    // The platform's network information backend is loaded on the first subscription. When
    // none can be loaded, the callbacks are simply never called. Both wait for the main
    // window's first frame (FirstFrameGate).
    [[nodiscard]] platform::Subscription onNetworkChanged(std::function<void()> callback) override;

private:
    void watchNetworkInformation();

    std::unique_ptr<QNetworkAccessManager> m_network;
    platform::Listeners<> m_networkChanged;
    std::unique_ptr<QObject> m_watchContext; // ends the QNetworkInformation connections with this plugin
};

} // namespace vesk::host
