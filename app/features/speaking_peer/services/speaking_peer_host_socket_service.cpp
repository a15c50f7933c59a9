/*
 * Puts the host into the room in three awaited steps, each needing the one before: a connect or
 * token read that throws ends the task before a join is sent.
 */
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"

#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"

namespace vesk {

SpeakingPeerHostSocketService::SpeakingPeerHostSocketService(
    std::shared_ptr<SpeakingPeerSocketClient> socket, std::shared_ptr<SpeakingPeerHostTokenStorage> hostTokens)
    : m_socket(std::move(socket))
    , m_hostTokens(std::move(hostTokens))
{
}

QCoro::Task<void> SpeakingPeerHostSocketService::connectAndJoinAsHost(
    QString displayName, QString roomId, QString accessToken)
{
    co_await m_socket->connect(std::move(accessToken));
    // roomId is passed without std::move because the join below needs it again.
    const std::optional<QString> hostToken = co_await m_hostTokens->read(roomId);
    co_await m_socket->joinRoom(roomId, displayName, hostToken);
}

} // namespace vesk
