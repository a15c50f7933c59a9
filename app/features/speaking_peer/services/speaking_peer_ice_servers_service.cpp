/*
 * Asks the backend for the ICE servers and builds STUN entries from the configured hosts when the
 * request or the conversion of its response throws.
 */
#include "features/speaking_peer/services/speaking_peer_ice_servers_service.h"

#include "features/speaking_peer/data/api/speaking_room_api_client.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"

#include <exception>

namespace vesk {

SpeakingPeerIceServersService::SpeakingPeerIceServersService(
    std::shared_ptr<SpeakingRoomApiClient> api, QStringList fallbackStunHosts)
    : m_api(std::move(api))
    , m_fallbackStunHosts(std::move(fallbackStunHosts))
{
}

QCoro::Task<QList<SpeakingPeerIceServer>> SpeakingPeerIceServersService::resolveIceServers()
{
    try {
        const SpeakingRoomIceServersResponse response = co_await m_api->getIceServers();
        co_return response.toRtcIceServers();
    } catch (const std::exception &error) {
        // The handler only logs and lets control run on to the fallback; an empty backend list has
        // already been returned above.
        qCDebug(lcSpeakingPeer) << "ICE servers unavailable, using the fallback:" << speakingPeerLogText(error);
    }
    // With no fallback hosts configured the result is an empty list.
    QList<SpeakingPeerIceServer> fallback;
    for (const QString &host : m_fallbackStunHosts)
        fallback.append({{QStringLiteral("urls"), QStringLiteral("stun:%1:19302").arg(host)}});
    co_return fallback;
}

} // namespace vesk
