#pragma once

#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"

#include <memory>

namespace vesk {

class SpeakingRoomSocketTransport;

// The room socket client over a transport. Server events of every socket the transport opens
// (one that came back by itself included) are mapped and handed to the watchers. After the
// socket comes back during a session, what the lost socket had asked for is asked for again:
// a lobby search still queued is sent again, else the room joined last is joined again with the
// same arguments, so the server knows the socket for the room; leaveRoom, or a connect with
// another access token, ends that. Then the watchers hear reconnected(). A socket the server
// refuses on its way back is closed, and the watchers hear the refusal as "unauthorized". A socket
// the server disconnects from the namespace is closed too (it would not come back by itself): its
// room or search is lost with it; the watchers hear serverClosed(), and a room's also its end
// ("room-ended").
class SpeakingRoomSocketClient final : public SpeakingPeerSocketClient {
public:
    explicit SpeakingRoomSocketClient(std::unique_ptr<SpeakingRoomSocketTransport> transport);
    ~SpeakingRoomSocketClient() override;

    [[nodiscard]] QCoro::Task<void> connect(QString token) override;
    [[nodiscard]] QCoro::Task<void> joinRoom(
        QString roomId, QString displayName, std::optional<QString> hostToken) override;
    [[nodiscard]] QCoro::Task<void> leaveRoom() override;
    [[nodiscard]] QCoro::Task<void> emitOffer(SpeakingPeerWebRtcDescription description, QString roomId) override;
    [[nodiscard]] QCoro::Task<void> emitAnswer(SpeakingPeerWebRtcDescription description, QString roomId) override;
    [[nodiscard]] QCoro::Task<void> emitIceCandidate(SpeakingPeerIceCandidate candidate, QString roomId) override;
    [[nodiscard]] QCoro::Task<void> emitShuffleTopic(QString roomId) override;
    [[nodiscard]] QCoro::Task<void> emitFindPartner(QString displayName) override;
    [[nodiscard]] QCoro::Task<void> emitCancelSearch() override;
    [[nodiscard]] QCoro::Task<void> emitReportPartner(QString reason, QString roomId) override;
    [[nodiscard]] std::unique_ptr<SpeakingPeerSessionWatch> watchSession(const QString &key) override;
    void endSession() override;
    void releaseIfUnused() override;
    void releaseEndedRoom(const QString &roomId) override;
    void dispose() override;

    [[nodiscard]] bool isDisposed() const { return m_disposed; }

private:
    struct ActiveJoin {
        QString roomId;
        QString displayName;
        std::optional<QString> hostToken;
    };

    void checkLive() const;
    void emitChecked(const QString &event, const QJsonObject &payload);
    void onServerEvent(const QString &name, const QJsonValue &payload);
    void onReconnected();
    void onRefused();
    void onServerClosed();

    std::unique_ptr<SpeakingRoomSocketTransport> m_transport;
    std::shared_ptr<SpeakingPeerSessionChannels> m_channels = std::make_shared<SpeakingPeerSessionChannels>();
    std::optional<QString> m_token;
    std::optional<ActiveJoin> m_activeJoin;
    // The name of a lobby search the server may still hold in its queue.
    std::optional<QString> m_activeSearch;
    bool m_disposed = false;
};

} // namespace vesk
