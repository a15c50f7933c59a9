#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

namespace vesk::platform {

// Peer connections with local media capture. Connections are named by the id this
// plugin hands out, and released through it.
class WebRtcPlugin : public Plugin {
public:
    [[nodiscard]] virtual QCoro::Task<QString> createPeerConnection(QVariantMap configuration) = 0;
    virtual void closePeerConnection(const QString &connectionId) = 0;
};

} // namespace vesk::platform
