#pragma once

#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"
#include "vesk/platform/webrtc.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include <memory>

namespace vesk {

// One peer connection of a call with its local media, the remote candidates that came too early,
// the merged remote stream and the media switches. One client serves many calls in turn:
// dispose ends a call, initialize starts the next.
class SpeakingPeerWebRtcClient : public QObject {
    Q_OBJECT

public:
    using MediaStream = std::shared_ptr<platform::WebRtcMediaStream>;

    [[nodiscard]] virtual QCoro::Task<void> initialize(QList<QVariantMap> iceServers) = 0;
    [[nodiscard]] virtual QCoro::Task<void> startLocalMedia(bool audio, bool useFrontCamera, bool video) = 0;
    [[nodiscard]] virtual QCoro::Task<SpeakingPeerWebRtcDescription> createOffer() = 0;
    [[nodiscard]] virtual QCoro::Task<SpeakingPeerWebRtcDescription> createAnswer() = 0;
    [[nodiscard]] virtual QCoro::Task<void> setRemoteDescription(SpeakingPeerWebRtcDescription description) = 0;
    [[nodiscard]] virtual QCoro::Task<void> addIceCandidate(SpeakingPeerIceCandidate candidate) = 0;
    // Switch the local tracks on or off; set before startLocalMedia, they hold for the tracks it
    // starts, from their first frame (until the next initialize).
    [[nodiscard]] virtual QCoro::Task<void> setAudioEnabled(bool enabled) = 0;
    [[nodiscard]] virtual QCoro::Task<void> setVideoEnabled(bool enabled) = 0;
    [[nodiscard]] virtual QCoro::Task<void> switchCamera() = 0;
    [[nodiscard]] virtual bool setSpeakerphoneEnabled(bool enabled) = 0;
    [[nodiscard]] virtual QCoro::Task<void> dispose() = 0;

    [[nodiscard]] virtual MediaStream localStream() const = 0;
    [[nodiscard]] virtual MediaStream remoteStream() const = 0;

Q_SIGNALS:
    // A local ICE candidate, to be sent to the partner at once.
    void iceCandidate(const vesk::SpeakingPeerIceCandidate &candidate);
    // The held remote stream, each time it may have changed.
    void remoteStreamChanged(const std::shared_ptr<vesk::platform::WebRtcMediaStream> &stream);
    // A device, an encoder or the connection's own media broke down while the call ran.
    void mediaFailed(const vesk::platform::WebRtcMediaError &error);
};

class SpeakingRoomWebRtcClient final : public SpeakingPeerWebRtcClient {
    Q_OBJECT

public:
    // The engine outlives the client (it is a plugin of the registry).
    explicit SpeakingRoomWebRtcClient(platform::WebRtcPlugin &engine);
    ~SpeakingRoomWebRtcClient() override;

    QCoro::Task<void> initialize(QList<QVariantMap> iceServers) override;
    QCoro::Task<void> startLocalMedia(bool audio, bool useFrontCamera, bool video) override;
    QCoro::Task<SpeakingPeerWebRtcDescription> createOffer() override;
    QCoro::Task<SpeakingPeerWebRtcDescription> createAnswer() override;
    QCoro::Task<void> setRemoteDescription(SpeakingPeerWebRtcDescription description) override;
    QCoro::Task<void> addIceCandidate(SpeakingPeerIceCandidate candidate) override;
    QCoro::Task<void> setAudioEnabled(bool enabled) override;
    QCoro::Task<void> setVideoEnabled(bool enabled) override;
    QCoro::Task<void> switchCamera() override;
    bool setSpeakerphoneEnabled(bool enabled) override;
    QCoro::Task<void> dispose() override;

    MediaStream localStream() const override { return m_localStream; }
    MediaStream remoteStream() const override { return m_remoteStream; }
    [[nodiscard]] bool hasRemoteDescription() const { return m_hasRemoteDescription; }
    [[nodiscard]] int pendingRemoteCandidateCount() const { return int(m_pendingRemoteCandidates.size()); }

    // The score that decides between two remote streams: 2 per video track, 1 per audio track.
    [[nodiscard]] static int streamScore(const platform::WebRtcMediaStream &stream);

private:
    std::shared_ptr<platform::WebRtcPeerConnection> requireConnection() const;
    void mergeRemoteTrack(const std::shared_ptr<platform::WebRtcTrack> &track, const QList<MediaStream> &streams);
    QCoro::Task<void> flushPendingRemoteCandidates();
    QCoro::Task<void> addIceCandidateSafe(SpeakingPeerIceCandidate candidate);
    void closeConnection();

    platform::WebRtcPlugin &m_engine;
    std::shared_ptr<platform::WebRtcPeerConnection> m_connection;
    MediaStream m_localStream;
    MediaStream m_remoteStream;
    QList<SpeakingPeerIceCandidate> m_pendingRemoteCandidates;
    bool m_hasRemoteDescription = false;
    // The switches of the local tracks, for the tracks of this connection: set before its media
    // starts, a track is switched before its branch sends anything.
    bool m_audioEnabled = true;
    bool m_videoEnabled = true;
    // Raised at every initialize and dispose: a handler of an older connection does nothing.
    int m_generation = 0;
};

} // namespace vesk

Q_DECLARE_METATYPE(std::shared_ptr<vesk::platform::WebRtcMediaStream>)
