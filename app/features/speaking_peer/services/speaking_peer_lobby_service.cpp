/*
 * Turns lobby actions into socket messages, checking the display name before a search and passing
 * cancel and report straight on.
 */
#include "features/speaking_peer/services/speaking_peer_lobby_service.h"

#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"

namespace vesk {

SpeakingPeerLobbyService::SpeakingPeerLobbyService(std::shared_ptr<SpeakingPeerSocketClient> socket)
    : m_socket(std::move(socket))
{
}

QCoro::Task<void> SpeakingPeerLobbyService::findPartner(QString displayName)
{
    // The validator returns a message key when it refuses the name and nothing when it accepts. It
    // gets the name as typed; trimming happens only for sending.
    if (const auto refusal = validateSpeakingPeerLobbyDisplayName(displayName))
        throw SpeakingPeerStateError::forKey(*refusal);
    co_await m_socket->emitFindPartner(displayName.trimmed());
}

QCoro::Task<void> SpeakingPeerLobbyService::cancelSearch()
{
    co_await m_socket->emitCancelSearch();
}

QCoro::Task<void> SpeakingPeerLobbyService::reportPartner(QString roomId)
{
    co_await m_socket->emitReportPartner(QStringLiteral("inappropriate"), std::move(roomId));
}

} // namespace vesk
