#pragma once

#include "features/speaking_peer/data/api/speaking_room_models.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>

namespace vesk {

class SpeakingRoomApiClient;

// The ICE servers of a call: the backend's list, or public STUN servers when it cannot be had.
class SpeakingPeerIceServersService {
public:
    // Three public STUN servers of one provider, each asked on port 19302.
    static inline const QStringList defaultFallbackStunHosts{QStringLiteral("stun.l.google.com"),
        QStringLiteral("stun1.l.google.com"), QStringLiteral("stun2.l.google.com")};

    explicit SpeakingPeerIceServersService(
        std::shared_ptr<SpeakingRoomApiClient> api, QStringList fallbackStunHosts = defaultFallbackStunHosts);

    // The backend's list in its order (possibly empty); on any failure at all, the fallback
    // {urls: "stun:<host>:19302"} entries. Never fails.
    [[nodiscard]] QCoro::Task<QList<SpeakingPeerIceServer>> resolveIceServers();

private:
    std::shared_ptr<SpeakingRoomApiClient> m_api;
    QStringList m_fallbackStunHosts;
};

} // namespace vesk
