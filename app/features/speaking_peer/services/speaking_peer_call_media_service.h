#pragma once

#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"
#include "vesk/platform/webrtc.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace vesk {

class SpeakingPeerWebRtcClient;
class SpeakingPeerSocketClient;

// What the local capture of a call gave, when a device was missing or refused: the call goes on
// with what is there (with neither device it only receives), and the page says what is not.
struct SpeakingPeerCallMediaStart {
    bool microphoneUnavailable = false;
    bool cameraUnavailable = false;
    bool operator==(const SpeakingPeerCallMediaStart &) const = default;
};

// The media side of one peer call: for a guest the socket join, then the ICE servers, the peer
// connection, the local capture and the offer/answer/candidate exchange over the room socket.
// Signalling events are handled one at a time, in the order they came.
class SpeakingPeerCallMediaService final : public QObject {
    Q_OBJECT

public:
    using AuthTokenResolver = std::function<QCoro::Task<std::optional<QString>>()>;
    using IceServersResolver = std::function<QCoro::Task<QList<QVariantMap>>()>;

    static constexpr int hostOfferRetryMs = 600;

    SpeakingPeerCallMediaService(std::shared_ptr<SpeakingPeerWebRtcClient> webRtc,
        std::shared_ptr<SpeakingPeerSignalingService> signaling, std::shared_ptr<SpeakingPeerSocketClient> socket,
        AuthTokenResolver authToken, IceServersResolver iceServers);
    ~SpeakingPeerCallMediaService() override;

    // Stops a running call first. Completes once the local media is captured and the host's offer
    // sent, or the guest's pending offer answered; fails with the first step that failed.
    // Microphone and camera are both captured whatever the flags, which then switch the tracks:
    // a device switched off now can be switched on later in the call.
    [[nodiscard]] QCoro::Task<SpeakingPeerCallMediaStart> startCall(bool micEnabled, QString displayName,
        SpeakingPeerSignalingRole role, QString roomId, bool useFrontCamera, bool videoEnabled);
    // Safe at any time, and more than once.
    [[nodiscard]] QCoro::Task<void> stopCall();
    [[nodiscard]] QCoro::Task<void> setAudioEnabled(bool enabled);
    [[nodiscard]] QCoro::Task<void> setVideoEnabled(bool enabled);
    [[nodiscard]] QCoro::Task<void> switchCamera();

    [[nodiscard]] std::shared_ptr<platform::WebRtcMediaStream> localStream() const;
    [[nodiscard]] std::shared_ptr<platform::WebRtcMediaStream> remoteStream() const;
    [[nodiscard]] bool isLocalMediaReady() const { return m_localMediaReady; }
    [[nodiscard]] std::optional<SpeakingPeerSignalingRole> role() const { return m_role; }

Q_SIGNALS:
    void remoteStreamChanged(const std::shared_ptr<vesk::platform::WebRtcMediaStream> &stream);
    // A device, an encoder or the connection's own media broke down while the call ran.
    void mediaFailed(const vesk::platform::WebRtcMediaError &error);

private:
    QCoro::Task<SpeakingPeerCallMediaStart> captureLocalMedia(bool useFrontCamera);
    void enqueueSignaling(const SpeakingPeerSocketEvent &event, int generation);
    QCoro::Task<void> drainSignaling(int generation);
    QCoro::Task<void> handleSignaling(SpeakingPeerSocketEvent event, int generation);
    QCoro::Task<void> sendHostOffer(QString roomId);
    QCoro::Task<void> answerOffer(SpeakingPeerWebRtcDescription offer, QString roomId);
    void scheduleHostOfferRetry(const QString &roomId, int generation);

    std::shared_ptr<SpeakingPeerWebRtcClient> m_webRtc;
    std::shared_ptr<SpeakingPeerSignalingService> m_signaling;
    std::shared_ptr<SpeakingPeerSocketClient> m_socket;
    AuthTokenResolver m_authToken;
    IceServersResolver m_iceServers;

    std::unique_ptr<SpeakingPeerSignalingWatch> m_signalingWatch;
    QMetaObject::Connection m_candidateConnection;
    std::optional<SpeakingPeerSignalingRole> m_role;
    std::optional<SpeakingPeerWebRtcDescription> m_pendingGuestOffer;
    bool m_localMediaReady = false;
    std::optional<QString> m_roomId;

    // Raised by every stop: work of an earlier call sees it and does nothing.
    int m_callGeneration = 0;
    QList<SpeakingPeerSocketEvent> m_signalingQueue;
    bool m_signalingOpen = false; // events wait until the peer connection exists
    bool m_draining = false;
};

} // namespace vesk
