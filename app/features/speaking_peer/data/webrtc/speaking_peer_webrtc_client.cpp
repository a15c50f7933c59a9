/*
 * Drives one peer connection at a time through the platform engine and turns the engine's
 * callbacks into signals. A call starts with initialize; local media, offers, answers and remote
 * descriptions throw until it has stored a connection. Remote candidates are queued until the
 * remote description is set, then handed on. Each wait on the engine may outlast the call, so work
 * that resumes compares m_generation with the number it started with.
 */
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"

#include "features/speaking_peer/domain/speaking_peer_exception.h"

#include <QPointer>

namespace vesk {

namespace {

platform::WebRtcSessionDescription toEngine(const SpeakingPeerWebRtcDescription &description)
{
    return {description.type, description.sdp};
}

SpeakingPeerWebRtcDescription fromEngine(const platform::WebRtcSessionDescription &description)
{
    return {description.type, description.sdp};
}

platform::WebRtcIceCandidate toEngine(const SpeakingPeerIceCandidate &candidate)
{
    return {candidate.candidate, candidate.sdpMid, candidate.sdpMLineIndex};
}

void setTracksEnabled(const QList<std::shared_ptr<platform::WebRtcTrack>> &tracks, bool enabled)
{
    for (const auto &track : tracks)
        track->setEnabled(enabled);
}

} // namespace

SpeakingRoomWebRtcClient::SpeakingRoomWebRtcClient(platform::WebRtcPlugin &engine)
    : m_engine(engine)
{
}

// Does not raise the generation: a coroutine that resumes later learns of the destruction from its
// QPointer.
SpeakingRoomWebRtcClient::~SpeakingRoomWebRtcClient()
{
    closeConnection();
    if (m_localStream) {
        for (const auto &track : m_localStream->getTracks())
            track->stop();
    }
}

// A camera with a microphone scores 2 + 1 = 3 and beats two audio tracks, which score 2; a lone
// video track only ties with them.
int SpeakingRoomWebRtcClient::streamScore(const platform::WebRtcMediaStream &stream)
{
    return 2 * int(stream.videoTracks().size()) + int(stream.audioTracks().size());
}

// The returned shared pointer keeps the connection alive across a caller's waits, even if dispose
// drops the member meanwhile.
std::shared_ptr<platform::WebRtcPeerConnection> SpeakingRoomWebRtcClient::requireConnection() const
{
    if (!m_connection)
        throw SpeakingPeerStateError(QStringLiteral("SpeakingRoomWebRtcClient is not initialized"));
    return m_connection;
}

QCoro::Task<void> SpeakingRoomWebRtcClient::initialize(QList<QVariantMap> iceServers)
{
    closeConnection();
    // With two overlapping calls, the first holds 1 and the second raises the member to 2. When
    // the first resumes, 1 no longer matches, so it closes the connection it got and leaves the
    // second call's state alone.
    const int generation = ++m_generation;
    m_remoteStream.reset();
    m_pendingRemoteCandidates.clear();
    m_hasRemoteDescription = false;
    // Both switches go back to on, so a mute chosen for the last call does not carry over; choose
    // it again before startLocalMedia.
    m_audioEnabled = true;
    m_videoEnabled = true;

    QVariantList servers;
    for (const auto &server : iceServers)
        servers.append(server);
    const QVariantMap configuration{{QStringLiteral("iceServers"), servers},
        {QStringLiteral("sdpSemantics"), QStringLiteral("unified-plan")}, {QStringLiteral("iceCandidatePoolSize"), 4}};
    QPointer<SpeakingRoomWebRtcClient> self(this);
    auto connection = co_await m_engine.createPeerConnection(configuration);
    // The pointer is tested first because reading m_generation needs a living client.
    if (!self || generation != m_generation) {
        // Disposed or re-initialised while the engine made it: nobody will close it but us.
        if (connection)
            connection->close();
        co_return;
    }
    if (!connection)
        throw SpeakingPeerStateError(QStringLiteral("The WebRTC engine made no peer connection"));

    // The connection keeps these handlers and may call them late. They hold the client weakly, so
    // they neither prolong its life nor act for a later call.
    const auto current = [self, generation] { return self && self->m_generation == generation; };
    platform::WebRtcPeerConnection::Handlers handlers;
    handlers.onIceCandidate = [self, current](const platform::WebRtcIceCandidate &candidate) {
        // WebRTC uses an empty candidate to mark the end of gathering; it is not passed on.
        if (!current() || candidate.candidate.isEmpty())
            return;
        Q_EMIT self->iceCandidate({candidate.candidate, candidate.sdpMid, candidate.sdpMLineIndex});
    };
    handlers.onConnectionState = [self, current](platform::WebRtcConnectionState state) {
        if (!current() || state != platform::WebRtcConnectionState::connected)
            return;
        // A partner who sends nothing (no camera, no microphone) is there all the same: an
        // empty stream says so, and tracks that come later join it or replace it.
        if (!self->m_remoteStream)
            self->m_remoteStream = std::make_shared<platform::WebRtcMediaStream>(QStringLiteral("connected"));
        Q_EMIT self->remoteStreamChanged(self->m_remoteStream);
    };
    handlers.onIceConnectionState = [](platform::WebRtcConnectionState) {};
    handlers.onTrack = [self, current](std::shared_ptr<platform::WebRtcTrack> track, QList<MediaStream> streams) {
        if (current())
            self->mergeRemoteTrack(track, streams);
    };
    handlers.onMediaError = [self, current](const platform::WebRtcMediaError &error) {
        if (current())
            Q_EMIT self->mediaFailed(error);
    };
    // Handlers go in before the connection is stored: no offer or answer can be made until then,
    // so the candidates it causes find their handler in place.
    connection->setHandlers(std::move(handlers));
    m_connection = std::move(connection);
}

// Only the first named stream counts. If the held stream has one audio track (score 1) and another
// stream with audio and video (score 3) is named, the new one replaces it. With equal scores the
// held one stays and the track is not added to it.
void SpeakingRoomWebRtcClient::mergeRemoteTrack(
    const std::shared_ptr<platform::WebRtcTrack> &track, const QList<MediaStream> &streams)
{
    if (!track)
        return;
    if (!streams.isEmpty() && streams.first()) {
        const MediaStream &named = streams.first();
        // The empty stream of a connection that had no track yet gives way to the first one named.
        if (!m_remoteStream || m_remoteStream->getTracks().isEmpty()) {
            m_remoteStream = named;
        } else if (m_remoteStream->id() == named->id()) {
            if (!m_remoteStream->hasTrack(track->id()))
                m_remoteStream->addTrack(track);
        } else if (streamScore(*named) > streamScore(*m_remoteStream)) {
            m_remoteStream = named;
        }
        // The engine's stream may not hold the track yet when it names it.
        if (m_remoteStream == named && !named->hasTrack(track->id()))
            named->addTrack(track);
    } else {
        if (!m_remoteStream)
            return;
        if (!m_remoteStream->hasTrack(track->id()))
            m_remoteStream->addTrack(track);
    }
    Q_EMIT remoteStreamChanged(m_remoteStream);
}

QCoro::Task<void> SpeakingRoomWebRtcClient::startLocalMedia(bool audio, bool useFrontCamera, bool video)
{
    const auto connection = requireConnection();
    const int generation = m_generation;
    platform::WebRtcMediaConstraints constraints;
    constraints.audio = audio;
    constraints.video = video;
    constraints.facingMode = useFrontCamera ? QStringLiteral("user") : QStringLiteral("environment");
    QPointer<SpeakingRoomWebRtcClient> self(this);
    auto stream = co_await m_engine.getUserMedia(constraints);
    // The call may have ended while the device was being opened. Nothing else would stop these new
    // tracks, so they are stopped here. A null stream ends the start without an error and leaves
    // the earlier local stream in place.
    if (!self || generation != m_generation || !stream) {
        if (stream) {
            for (const auto &track : stream->getTracks())
                track->stop();
        }
        co_return;
    }
    if (m_localStream) {
        for (const auto &track : m_localStream->getTracks())
            track->stop();
    }
    m_localStream = stream;
    // Switched as asked before the connection takes them: a track switched off sends nothing, not
    // even what its device gives before the switch would otherwise come.
    setTracksEnabled(stream->audioTracks(), m_audioEnabled);
    setTracksEnabled(stream->videoTracks(), m_videoEnabled);
    // Tracks must be added before createOffer or createAnswer for that description to cover them.
    for (const auto &track : stream->getTracks())
        connection->addTrack(track, stream);
}

QCoro::Task<SpeakingPeerWebRtcDescription> SpeakingRoomWebRtcClient::createOffer()
{
    const auto connection = requireConnection();
    const auto offer = co_await connection->createOffer();
    // Setting the local description starts candidate gathering, so iceCandidate may fire before
    // the caller has sent the returned offer.
    co_await connection->setLocalDescription(offer);
    co_return fromEngine(offer);
}

// WebRTC can only answer an offer, so setRemoteDescription has to finish first.
QCoro::Task<SpeakingPeerWebRtcDescription> SpeakingRoomWebRtcClient::createAnswer()
{
    const auto connection = requireConnection();
    const auto answer = co_await connection->createAnswer();
    co_await connection->setLocalDescription(answer);
    co_return fromEngine(answer);
}

QCoro::Task<void> SpeakingRoomWebRtcClient::setRemoteDescription(SpeakingPeerWebRtcDescription description)
{
    const auto connection = requireConnection();
    const int generation = m_generation;
    QPointer<SpeakingRoomWebRtcClient> self(this);
    co_await connection->setRemoteDescription(toEngine(description));
    // Without this check, a description finished for an old call would mark the new connection as
    // ready for candidates.
    if (!self || generation != m_generation)
        co_return;
    // Set only after the engine has accepted the description. Candidates that arrive during the
    // wait still join the queue, and if the engine throws, the queue is kept.
    m_hasRemoteDescription = true;
    co_await flushPendingRemoteCandidates();
}

QCoro::Task<void> SpeakingRoomWebRtcClient::addIceCandidate(SpeakingPeerIceCandidate candidate)
{
    if (m_hasRemoteDescription) {
        co_await addIceCandidateSafe(std::move(candidate));
        co_return;
    }
    m_pendingRemoteCandidates.append(std::move(candidate));
}

QCoro::Task<void> SpeakingRoomWebRtcClient::flushPendingRemoteCandidates()
{
    if (m_pendingRemoteCandidates.isEmpty())
        co_return;
    // The queue is moved out first, because addIceCandidate or initialize may change the member
    // during the waits below.
    const auto queued = std::exchange(m_pendingRemoteCandidates, {});
    for (const auto &candidate : queued)
        co_await addIceCandidateSafe(candidate);
}

QCoro::Task<void> SpeakingRoomWebRtcClient::addIceCandidateSafe(SpeakingPeerIceCandidate candidate)
{
    // Does not use requireConnection: a candidate that arrives after the call has ended is dropped
    // quietly instead of throwing.
    const auto connection = m_connection;
    if (!connection)
        co_return;
    try {
        co_await connection->addIceCandidate(toEngine(candidate));
    } catch (...) {
        // A candidate the engine refuses is dropped: the others may still connect.
    }
}

QCoro::Task<void> SpeakingRoomWebRtcClient::setAudioEnabled(bool enabled)
{
    // Remembered even without a local stream, so that startLocalMedia can apply it. The track is
    // switched, not stopped, and can be switched on again.
    m_audioEnabled = enabled;
    if (m_localStream)
        setTracksEnabled(m_localStream->audioTracks(), enabled);
    co_return;
}

QCoro::Task<void> SpeakingRoomWebRtcClient::setVideoEnabled(bool enabled)
{
    m_videoEnabled = enabled;
    if (m_localStream)
        setTracksEnabled(m_localStream->videoTracks(), enabled);
    co_return;
}

QCoro::Task<void> SpeakingRoomWebRtcClient::switchCamera()
{
    if (!m_localStream)
        co_return;
    // Taken before the waits, since dispose may reset m_localStream during one of them.
    const auto tracks = m_localStream->videoTracks();
    for (const auto &track : tracks)
        co_await m_engine.switchCamera(track);
}

// False also covers a platform without the plugin; other exceptions reach the caller.
bool SpeakingRoomWebRtcClient::setSpeakerphoneEnabled(bool enabled)
{
    try {
        return m_engine.setSpeakerphoneEnabled(enabled);
    } catch (const platform::PluginUnavailableError &) {
        return false;
    }
}

void SpeakingRoomWebRtcClient::closeConnection()
{
    // The member is emptied before the engine is called, so a repeated or nested close finds
    // nothing to do.
    const auto connection = std::exchange(m_connection, nullptr);
    if (!connection)
        return;
    try {
        for (const auto &track : connection->senderTracks())
            track->stop();
    } catch (...) {
        // Closing goes on without the senders.
    }
    connection->close();
}

QCoro::Task<void> SpeakingRoomWebRtcClient::dispose()
{
    // Raised before closing, so that handlers called by the close do nothing and waiting
    // coroutines see that their call is over.
    ++m_generation;
    closeConnection();
    if (const auto local = std::exchange(m_localStream, nullptr)) {
        for (const auto &track : local->getTracks())
            track->stop();
    }
    // Dropped without remoteStreamChanged, so holders of the stream must let go of it themselves.
    m_remoteStream.reset();
    m_pendingRemoteCandidates.clear();
    m_hasRemoteDescription = false;
    co_return;
}

} // namespace vesk
