#pragma once

#include "vesk/platform/listeners.h"
#include "vesk/platform/plugin_registry.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>

namespace vesk::platform {

struct ConnectivityProbe {
    QUrl url;
    std::chrono::milliseconds timeout{3000};
    QList<QPair<QByteArray, QByteArray>> headers;
    int successStatus = 200;
};

class ConnectivityPlugin : public Plugin {
public:
    // One HEAD request to `probe.url`; true when it answers `successStatus` within the
    // time-out. Never throws: any failure is "unreachable".
    [[nodiscard]] virtual QCoro::Task<bool> probe(ConnectivityProbe probe) = 0;
    // Called when the machine's network interfaces or reachability change.
    [[nodiscard]] virtual Subscription onNetworkChanged(std::function<void()> callback) = 0;
};

} // namespace vesk::platform
