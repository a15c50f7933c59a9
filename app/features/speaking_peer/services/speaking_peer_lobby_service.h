#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vesk {

class SpeakingPeerSocketClient;

// The lobby's three messages on the room socket.
class SpeakingPeerLobbyService {
public:
    explicit SpeakingPeerLobbyService(std::shared_ptr<SpeakingPeerSocketClient> socket);

    // "find-partner" {displayName (trimmed), level "B1"}. A name the lobby rule refuses fails with
    // SpeakingPeerStateError carrying the rule's message key, and nothing is sent.
    [[nodiscard]] QCoro::Task<void> findPartner(QString displayName);
    // "cancel-search" {}.
    [[nodiscard]] QCoro::Task<void> cancelSearch();
    // "report-partner" {roomId, reason "inappropriate"}.
    [[nodiscard]] QCoro::Task<void> reportPartner(QString roomId);

private:
    std::shared_ptr<SpeakingPeerSocketClient> m_socket;
};

} // namespace vesk
