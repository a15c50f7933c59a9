#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vesk {

class SpeakingPeerSocketClient;
class SpeakingPeerHostTokenStorage;

// Joins the room socket as the room's host, with the host token stored for the room.
class SpeakingPeerHostSocketService {
public:
    SpeakingPeerHostSocketService(
        std::shared_ptr<SpeakingPeerSocketClient> socket, std::shared_ptr<SpeakingPeerHostTokenStorage> hostTokens);

    // Connects with the access token, reads the room's host token, then sends "join-room" with it
    // (without one when none is stored).
    [[nodiscard]] QCoro::Task<void> connectAndJoinAsHost(QString displayName, QString roomId, QString accessToken);

private:
    std::shared_ptr<SpeakingPeerSocketClient> m_socket;
    std::shared_ptr<SpeakingPeerHostTokenStorage> m_hostTokens;
};

} // namespace vesk
