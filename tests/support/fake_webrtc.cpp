#include "fake_webrtc.h"

#include <QCoroSignal>

#include <stdexcept>

namespace vesk::test {

std::shared_ptr<FakeWebRtcTrack> fakeTrack(const QString &id, platform::WebRtcTrackKind kind)
{
    return std::make_shared<FakeWebRtcTrack>(id, kind);
}

std::shared_ptr<platform::WebRtcMediaStream> fakeStream(const QString &id, int audio, int video)
{
    auto stream = std::make_shared<platform::WebRtcMediaStream>(id);
    for (int i = 0; i < audio; ++i)
        stream->addTrack(fakeTrack(QStringLiteral("%1-a%2").arg(id).arg(i), platform::WebRtcTrackKind::audio));
    for (int i = 0; i < video; ++i)
        stream->addTrack(fakeTrack(QStringLiteral("%1-v%2").arg(id).arg(i), platform::WebRtcTrackKind::video));
    return stream;
}

QCoro::Task<platform::WebRtcSessionDescription> FakePeerConnection::createOffer()
{
    ++m_offers;
    co_return platform::WebRtcSessionDescription{QStringLiteral("offer"), QStringLiteral("offer-%1").arg(m_offers)};
}

QCoro::Task<platform::WebRtcSessionDescription> FakePeerConnection::createAnswer()
{
    if (m_remote.isEmpty())
        throw std::runtime_error("createAnswer without a remote offer");
    ++m_answers;
    co_return platform::WebRtcSessionDescription{QStringLiteral("answer"), QStringLiteral("answer-%1").arg(m_answers)};
}

QCoro::Task<void> FakePeerConnection::setLocalDescription(platform::WebRtcSessionDescription description)
{
    m_local.append(description);
    co_return;
}

QCoro::Task<void> FakePeerConnection::setRemoteDescription(platform::WebRtcSessionDescription description)
{
    if (description.sdp == QLatin1String("reject"))
        throw std::runtime_error("remote description refused");
    m_remote.append(description);
    co_return;
}

QCoro::Task<void> FakePeerConnection::addIceCandidate(platform::WebRtcIceCandidate candidate)
{
    if (candidate.candidate == QLatin1String("bad"))
        throw std::runtime_error("candidate refused");
    m_applied.append(candidate);
    co_return;
}

void FakePeerConnection::addTrack(
    std::shared_ptr<platform::WebRtcTrack> track, std::shared_ptr<platform::WebRtcMediaStream>)
{
    m_enabledWhenAdded.append(track->enabled());
    m_senders.append(std::move(track));
}

void FakePeerConnection::emitIceCandidate(const platform::WebRtcIceCandidate &candidate)
{
    if (!m_closed && m_handlers.onIceCandidate)
        m_handlers.onIceCandidate(candidate);
}

void FakePeerConnection::emitTrack(
    std::shared_ptr<platform::WebRtcTrack> track, QList<std::shared_ptr<platform::WebRtcMediaStream>> streams)
{
    if (!m_closed && m_handlers.onTrack)
        m_handlers.onTrack(std::move(track), std::move(streams));
}

void FakePeerConnection::emitConnectionState(platform::WebRtcConnectionState state)
{
    if (!m_closed && m_handlers.onConnectionState)
        m_handlers.onConnectionState(state);
}

void FakePeerConnection::emitMediaError(const platform::WebRtcMediaError &error)
{
    if (!m_closed && m_handlers.onMediaError)
        m_handlers.onMediaError(error);
}

QCoro::Task<std::shared_ptr<platform::WebRtcPeerConnection>> FakeWebRtc::createPeerConnection(QVariantMap configuration)
{
    auto connection = std::make_shared<FakePeerConnection>(std::move(configuration));
    m_connections.append(connection);
    co_return connection;
}

QCoro::Task<std::shared_ptr<platform::WebRtcMediaStream>> FakeWebRtc::getUserMedia(
    platform::WebRtcMediaConstraints constraints)
{
    m_captures.append(constraints);
    if (m_holdCapture) {
        ++m_waitingCaptures;
        co_await qCoro(this, &FakeWebRtc::captureReleased);
        --m_waitingCaptures;
    }
    if (constraints.video && m_cameraMissing)
        throw platform::WebRtcCaptureError(platform::WebRtcTrackKind::video, QStringLiteral("no camera"));
    if (constraints.audio && m_microphoneMissing)
        throw platform::WebRtcCaptureError(platform::WebRtcTrackKind::audio, QStringLiteral("no microphone"));
    co_return fakeStream(
        QStringLiteral("local%1").arg(++m_streams), constraints.audio ? 1 : 0, constraints.video ? 1 : 0);
}

void FakeWebRtc::releaseCapture()
{
    m_holdCapture = false;
    Q_EMIT captureReleased();
}

QCoro::Task<void> FakeWebRtc::switchCamera(std::shared_ptr<platform::WebRtcTrack> videoTrack)
{
    m_switches.append(videoTrack->id());
    co_return;
}

bool FakeWebRtc::setSpeakerphoneEnabled(bool)
{
    return m_speakerphone;
}

} // namespace vesk::test
