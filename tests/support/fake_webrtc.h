#pragma once

#include "vesk/platform/webrtc.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace vesk::test {

// A track whose mute state the test sets, as an engine reports what the media does.
class FakeWebRtcTrack final : public platform::WebRtcTrack {
public:
    using WebRtcTrack::WebRtcTrack;
    void setMutedByEngine(bool muted) { reportMuted(muted); }
    // The sink a renderer gave this video track, and how often one was given or taken.
    void setVideoSink(QObject *videoSink) override
    {
        m_videoSink = videoSink;
        ++m_sinkChanges;
    }
    [[nodiscard]] QObject *videoSink() const { return m_videoSink; }
    [[nodiscard]] int sinkChanges() const { return m_sinkChanges; }

private:
    QObject *m_videoSink = nullptr;
    int m_sinkChanges = 0;
};

[[nodiscard]] std::shared_ptr<FakeWebRtcTrack> fakeTrack(const QString &id, platform::WebRtcTrackKind kind);
// A stream holding `audio` audio tracks and `video` video tracks named "<id>-a0", "<id>-v0", ...
[[nodiscard]] std::shared_ptr<platform::WebRtcMediaStream> fakeStream(const QString &id, int audio, int video);

// A peer connection that negotiates nothing: it records what it is asked and answers with
// numbered descriptions; the test plays the remote side through the emit functions.
// A remote description whose SDP is "reject" and a candidate "bad" are refused.
class FakePeerConnection final : public platform::WebRtcPeerConnection {
public:
    explicit FakePeerConnection(QVariantMap configuration)
        : m_configuration(std::move(configuration))
    {
    }

    void setHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }
    QCoro::Task<platform::WebRtcSessionDescription> createOffer() override;
    QCoro::Task<platform::WebRtcSessionDescription> createAnswer() override;
    QCoro::Task<void> setLocalDescription(platform::WebRtcSessionDescription description) override;
    QCoro::Task<void> setRemoteDescription(platform::WebRtcSessionDescription description) override;
    QCoro::Task<void> addIceCandidate(platform::WebRtcIceCandidate candidate) override;
    void addTrack(
        std::shared_ptr<platform::WebRtcTrack> track, std::shared_ptr<platform::WebRtcMediaStream> stream) override;
    QList<std::shared_ptr<platform::WebRtcTrack>> senderTracks() const override { return m_senders; }
    void close() override { m_closed = true; }

    void emitIceCandidate(const platform::WebRtcIceCandidate &candidate);
    void emitTrack(
        std::shared_ptr<platform::WebRtcTrack> track, QList<std::shared_ptr<platform::WebRtcMediaStream>> streams);
    void emitConnectionState(platform::WebRtcConnectionState state);
    void emitMediaError(const platform::WebRtcMediaError &error);

    [[nodiscard]] const QVariantMap &configuration() const { return m_configuration; }
    [[nodiscard]] bool closed() const { return m_closed; }
    [[nodiscard]] bool hasHandlers() const { return bool(m_handlers.onTrack); }
    [[nodiscard]] const QList<platform::WebRtcIceCandidate> &appliedCandidates() const { return m_applied; }
    [[nodiscard]] const QList<platform::WebRtcSessionDescription> &localDescriptions() const { return m_local; }
    [[nodiscard]] const QList<platform::WebRtcSessionDescription> &remoteDescriptions() const { return m_remote; }
    [[nodiscard]] int offersCreated() const { return m_offers; }
    [[nodiscard]] int answersCreated() const { return m_answers; }
    // Each sender's switch as the connection took it (a real one sends from then on).
    [[nodiscard]] const QList<bool> &enabledWhenAdded() const { return m_enabledWhenAdded; }

private:
    QVariantMap m_configuration;
    Handlers m_handlers;
    bool m_closed = false;
    int m_offers = 0;
    int m_answers = 0;
    QList<platform::WebRtcIceCandidate> m_applied;
    QList<bool> m_enabledWhenAdded;
    QList<platform::WebRtcSessionDescription> m_local;
    QList<platform::WebRtcSessionDescription> m_remote;
    QList<std::shared_ptr<platform::WebRtcTrack>> m_senders;
};

// A WebRTC engine driven by the test: connections are FakePeerConnection, captures give fake
// tracks (or fail for a device marked missing), and a capture can be held until released.
//   auto engine = std::make_shared<FakeWebRtc>();
//   plugins.publish(platform::channels::webRtc, engine);
class FakeWebRtc final : public QObject, public platform::WebRtcPlugin {
    Q_OBJECT

public:
    QCoro::Task<std::shared_ptr<platform::WebRtcPeerConnection>> createPeerConnection(
        QVariantMap configuration) override;
    QCoro::Task<std::shared_ptr<platform::WebRtcMediaStream>> getUserMedia(
        platform::WebRtcMediaConstraints constraints) override;
    QCoro::Task<void> switchCamera(std::shared_ptr<platform::WebRtcTrack> videoTrack) override;
    bool setSpeakerphoneEnabled(bool enabled) override;

    void setCameraMissing(bool missing) { m_cameraMissing = missing; }
    void setMicrophoneMissing(bool missing) { m_microphoneMissing = missing; }
    void setSpeakerphoneSupported(bool supported) { m_speakerphone = supported; }
    // Captures wait until releaseCapture() while held.
    void holdCapture(bool hold) { m_holdCapture = hold; }
    void releaseCapture();

    [[nodiscard]] const QList<std::shared_ptr<FakePeerConnection>> &connections() const { return m_connections; }
    [[nodiscard]] std::shared_ptr<FakePeerConnection> lastConnection() const
    {
        return m_connections.isEmpty() ? nullptr : m_connections.last();
    }
    [[nodiscard]] const QList<platform::WebRtcMediaConstraints> &captures() const { return m_captures; }
    [[nodiscard]] int waitingCaptures() const { return m_waitingCaptures; }
    [[nodiscard]] QStringList cameraSwitches() const { return m_switches; }

Q_SIGNALS:
    void captureReleased();

private:
    QList<std::shared_ptr<FakePeerConnection>> m_connections;
    QList<platform::WebRtcMediaConstraints> m_captures;
    QStringList m_switches;
    bool m_cameraMissing = false;
    bool m_microphoneMissing = false;
    bool m_speakerphone = false;
    bool m_holdCapture = false;
    int m_waitingCaptures = 0;
    int m_streams = 0;
};

} // namespace vesk::test
