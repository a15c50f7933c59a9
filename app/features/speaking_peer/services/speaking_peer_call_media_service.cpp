/*
 * Runs the media side of a peer call along two paths. startCall ends the previous call, watches
 * signalling, joins the socket for a guest, sets up the peer connection, captures devices, then
 * offers or answers. Incoming events go through enqueueSignaling into a queue, and one
 * drainSignaling loop hands them to handleSignaling, which acts by role. The paths meet in
 * m_localMediaReady and m_pendingGuestOffer, which hold a guest's answer back until its media is
 * captured. stopCall raises m_callGeneration, so work that resumes with an older copy of the
 * number can tell that its call is over.
 */
#include "features/speaking_peer/services/speaking_peer_call_media_service.h"

#include "core/utils/run_detached.h"
#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"

#include <QPointer>
#include <QTimer>

namespace vesk {

namespace {
const QString noGuestReadyKey = QStringLiteral("speakingPeerSignalingNoGuestReady");
} // namespace

SpeakingPeerCallMediaService::SpeakingPeerCallMediaService(std::shared_ptr<SpeakingPeerWebRtcClient> webRtc,
    std::shared_ptr<SpeakingPeerSignalingService> signaling, std::shared_ptr<SpeakingPeerSocketClient> socket,
    AuthTokenResolver authToken, IceServersResolver iceServers)
    : m_webRtc(std::move(webRtc))
    , m_signaling(std::move(signaling))
    , m_socket(std::move(socket))
    , m_authToken(std::move(authToken))
    , m_iceServers(std::move(iceServers))
{
    connect(m_webRtc.get(), &SpeakingPeerWebRtcClient::remoteStreamChanged, this,
        &SpeakingPeerCallMediaService::remoteStreamChanged);
    connect(m_webRtc.get(), &SpeakingPeerWebRtcClient::mediaFailed, this, &SpeakingPeerCallMediaService::mediaFailed);
}

SpeakingPeerCallMediaService::~SpeakingPeerCallMediaService()
{
    // A QPointer to this clears only in the QObject base destructor, after the members are
    // destroyed, so the raised number is what stops a coroutine that resumes before then.
    ++m_callGeneration;
    QObject::disconnect(m_candidateConnection);
}

std::shared_ptr<platform::WebRtcMediaStream> SpeakingPeerCallMediaService::localStream() const
{
    return m_webRtc->localStream();
}

std::shared_ptr<platform::WebRtcMediaStream> SpeakingPeerCallMediaService::remoteStream() const
{
    return m_webRtc->remoteStream();
}

// After a wait, self is tested before the generation, because m_callGeneration is itself a member.
// A call stopped during such a wait returns normally: with default flags before the capture, with
// the capture's flags after it. A returned value is therefore no proof that the call is still
// running.
QCoro::Task<SpeakingPeerCallMediaStart> SpeakingPeerCallMediaService::startCall(bool micEnabled, QString displayName,
    SpeakingPeerSignalingRole role, QString roomId, bool useFrontCamera, bool videoEnabled)
{
    QPointer<SpeakingPeerCallMediaService> self(this);
    // A call restarting: what the partner sends while the last connection goes (its new offer)
    // is this call's, not lost.
    if (m_role)
        m_signaling->holdSignaling(roomId);
    // m_role has to be tested before this, since stopCall resets it and with it the sign that a
    // call was running.
    co_await stopCall();
    if (!self)
        co_return SpeakingPeerCallMediaStart();
    // Copied after stopCall, which raises the number; a copy taken earlier would count as stale at
    // once.
    const int generation = m_callGeneration;
    m_role = role;
    m_roomId = roomId;
    m_localMediaReady = false;
    m_pendingGuestOffer.reset();
    m_signaling->setRole(role);

    // Watched before the guest joins: an offer the host sends while this side is still fetching
    // its ICE servers waits in the queue instead of being lost.
    m_signalingWatch = m_signaling->watchSignaling(roomId);
    connect(m_signalingWatch.get(), &SpeakingPeerSignalingWatch::eventReceived, this,
        [this, generation](const SpeakingPeerSocketEvent &event) { enqueueSignaling(event, generation); });
    // Nothing is awaited between the connect and this loop, so held events enter the queue ahead
    // of later ones. They stay there while m_signalingOpen is false.
    for (const SpeakingPeerSocketEvent &held : m_signalingWatch->takeHeldEvents())
        enqueueSignaling(held, generation);

    // Only the guest joins here, without a host token. The host's join, with its token, is made by
    // SpeakingPeerHostSocketService.
    if (role == SpeakingPeerSignalingRole::guest) {
        const std::optional<QString> token = co_await m_authToken();
        if (!self || generation != m_callGeneration)
            co_return SpeakingPeerCallMediaStart();
        // A throw from this point on rolls nothing back: role, room and watch stay set until the
        // next stopCall, which startCall also runs.
        if (!token || token->isEmpty())
            throw SpeakingPeerStateError(QStringLiteral("Missing auth token for guest socket join"));
        co_await m_socket->connect(*token);
        if (!self || generation != m_callGeneration)
            co_return SpeakingPeerCallMediaStart();
        co_await m_socket->joinRoom(roomId, displayName, std::nullopt);
        if (!self || generation != m_callGeneration)
            co_return SpeakingPeerCallMediaStart();
    }

    const QList<QVariantMap> iceServers = co_await m_iceServers();
    if (!self || generation != m_callGeneration)
        co_return SpeakingPeerCallMediaStart();
    co_await m_webRtc->initialize(iceServers);
    if (!self || generation != m_callGeneration)
        co_return SpeakingPeerCallMediaStart();

    m_candidateConnection = connect(m_webRtc.get(), &SpeakingPeerWebRtcClient::iceCandidate, this,
        [this, roomId](const SpeakingPeerIceCandidate &candidate) {
            // The coroutine lambda captures nothing and takes parameters instead: parameters are
            // copied into the coroutine frame, while captures would die with the temporary lambda
            // at the first wait.
            runDetached(
                [](std::shared_ptr<SpeakingPeerSignalingService> signaling, SpeakingPeerIceCandidate candidate,
                    QString roomId) -> QCoro::Task<> {
                    try {
                        co_await signaling->sendIceCandidate(std::move(candidate), std::move(roomId));
                    } catch (...) {
                        // A candidate that cannot go out is not reported: others may connect.
                    }
                }(m_signaling, candidate, roomId),
                QStringLiteral("speaking peer ICE candidate"));
        });
    // Opened only after initialize, because handleSignaling passes descriptions and candidates to
    // the peer connection. Events queued so far need the explicit drain below, since
    // enqueueSignaling starts one only when a further event arrives.
    m_signalingOpen = true;
    runDetached(drainSignaling(generation), QStringLiteral("speaking peer signalling"));

    // The flags switch what is captured before anything of it is sent: a microphone the learner
    // muted sends nothing when the call's media starts again.
    co_await m_webRtc->setAudioEnabled(micEnabled);
    if (!self || generation != m_callGeneration)
        co_return SpeakingPeerCallMediaStart();
    co_await m_webRtc->setVideoEnabled(videoEnabled);
    if (!self || generation != m_callGeneration)
        co_return SpeakingPeerCallMediaStart();
    const SpeakingPeerCallMediaStart start = co_await captureLocalMedia(useFrontCamera);
    if (!self || generation != m_callGeneration)
        co_return start;
    // No wait separates this flag from the exchange below, so a guest's offer is either stored and
    // answered here or answered by handleSignaling, not both. For example, an offer that came
    // during the token fetch is drained before the capture ends, stored as pending and answered
    // here.
    m_localMediaReady = true;

    if (role == SpeakingPeerSignalingRole::guest) {
        if (auto pending = std::exchange(m_pendingGuestOffer, std::nullopt))
            co_await answerOffer(*pending, roomId);
    } else {
        co_await sendHostOffer(roomId);
    }
    co_return start;
}

QCoro::Task<SpeakingPeerCallMediaStart> SpeakingPeerCallMediaService::captureLocalMedia(bool useFrontCamera)
{
    // A missing camera leaves an audio call, a missing microphone a call the learner is told
    // about, and neither a call that only receives; other failures fail the start.
    SpeakingPeerCallMediaStart start;
    bool wantAudio = true;
    bool wantVideo = true;
    // Makes at most two capture attempts. With no camera, the first (audio and video) fails for
    // video and the second asks for audio alone. If that fails for audio too, both flags are set
    // and the loop returns without a third attempt.
    for (;;) {
        std::optional<platform::WebRtcCaptureError> failure;
        try {
            co_await m_webRtc->startLocalMedia(wantAudio, useFrontCamera, wantVideo);
            co_return start;
        } catch (const platform::WebRtcCaptureError &error) {
            failure = error;
        }
        // The want flags keep the loop finite: a second failure of a kind already given up is
        // thrown instead of retried.
        if (failure->kind() == platform::WebRtcTrackKind::video && wantVideo) {
            start.cameraUnavailable = true;
            wantVideo = false;
        } else if (failure->kind() == platform::WebRtcTrackKind::audio && wantAudio) {
            start.microphoneUnavailable = true;
            wantAudio = false;
        } else {
            throw *failure;
        }
        if (!wantAudio && !wantVideo)
            co_return start;
    }
}

void SpeakingPeerCallMediaService::enqueueSignaling(const SpeakingPeerSocketEvent &event, int generation)
{
    if (generation != m_callGeneration)
        return;
    m_signalingQueue.append(event);
    // A running loop tests the queue again after each event, so it picks up this one without a
    // second loop, which could handle events out of order.
    if (m_signalingOpen && !m_draining)
        runDetached(drainSignaling(generation), QStringLiteral("speaking peer signalling"));
}

QCoro::Task<void> SpeakingPeerCallMediaService::drainSignaling(int generation)
{
    if (m_draining || generation != m_callGeneration)
        co_return;
    m_draining = true;
    QPointer<SpeakingPeerCallMediaService> self(this);
    while (self && generation == m_callGeneration && !m_signalingQueue.isEmpty()) {
        // Taken out as a copy, because stopCall may clear the queue while the event is being
        // handled.
        const SpeakingPeerSocketEvent event = m_signalingQueue.takeFirst();
        try {
            co_await handleSignaling(event, generation);
        } catch (...) {
            // A description or answer that cannot be applied is not the caller's failure; the
            // next offer may succeed.
        }
    }
    // Lowered only for the loop's own call. If a loop of generation 4 is still waiting when a stop
    // raises the number to 5, the next call may already have its own loop, and clearing the flag
    // here would allow a second one beside it.
    if (self && generation == m_callGeneration)
        m_draining = false;
}

// The event is taken by value so that the get_if pointers stay valid across the waits. Answers
// count only for a host and offers only for a guest; other kinds of event fall through without
// effect.
QCoro::Task<void> SpeakingPeerCallMediaService::handleSignaling(SpeakingPeerSocketEvent event, int generation)
{
    if (!m_role || !m_roomId)
        co_return;
    // Copied before any wait, since stopCall resets both members.
    const SpeakingPeerSignalingRole role = *m_role;
    const QString roomId = *m_roomId;
    if (const auto *error = std::get_if<SpeakingPeerSignalingErrorEvent>(&event)) {
        if (role == SpeakingPeerSignalingRole::host && error->key == noGuestReadyKey)
            scheduleHostOfferRetry(roomId, generation);
    } else if (const auto *candidate = std::get_if<SpeakingPeerIceCandidateReceivedEvent>(&event)) {
        co_await m_webRtc->addIceCandidate(candidate->candidate);
    } else if (const auto *answer = std::get_if<SpeakingPeerAnswerReceivedEvent>(&event)) {
        if (role == SpeakingPeerSignalingRole::host)
            co_await m_webRtc->setRemoteDescription(answer->description);
    } else if (const auto *offer = std::get_if<SpeakingPeerOfferReceivedEvent>(&event)) {
        if (role != SpeakingPeerSignalingRole::guest)
            co_return;
        if (!m_localMediaReady)
            m_pendingGuestOffer = offer->description; // a later offer replaces an earlier one
        else
            co_await answerOffer(offer->description, roomId);
    }
}

QCoro::Task<void> SpeakingPeerCallMediaService::sendHostOffer(QString roomId)
{
    // Held here: the collaborators outlive any wait even when this service goes meanwhile.
    const auto webRtc = m_webRtc;
    const auto signaling = m_signaling;
    // Created anew on each attempt, so a retry does not resend a stored offer.
    const SpeakingPeerWebRtcDescription offer = co_await webRtc->createOffer();
    co_await signaling->sendOffer(offer, roomId);
}

QCoro::Task<void> SpeakingPeerCallMediaService::answerOffer(SpeakingPeerWebRtcDescription offer, QString roomId)
{
    const auto webRtc = m_webRtc;
    const auto signaling = m_signaling;
    // The remote offer has to be applied first: WebRTC can create an answer only to an offer
    // already set.
    co_await webRtc->setRemoteDescription(offer);
    const SpeakingPeerWebRtcDescription answer = co_await webRtc->createAnswer();
    co_await signaling->sendAnswer(answer, roomId);
}

// Each "no guest ready" error schedules one further offer after hostOfferRetryMs (600 ms). If that
// offer is refused as well, the new error schedules the next, so the retries end when the errors
// do or the call stops.
void SpeakingPeerCallMediaService::scheduleHostOfferRetry(const QString &roomId, int generation)
{
    QTimer::singleShot(hostOfferRetryMs, this, [this, roomId, generation] {
        // The call may have changed during the delay. A host whose media is not ready skips the
        // retry, because startCall sends the offer once the capture is done.
        if (generation != m_callGeneration || m_role != SpeakingPeerSignalingRole::host || !m_localMediaReady
            || m_roomId != roomId)
            return;
        runDetached(
            [](QPointer<SpeakingPeerCallMediaService> self, QString roomId) -> QCoro::Task<> {
                try {
                    if (self)
                        co_await self->sendHostOffer(roomId);
                } catch (...) {
                    // The next "no guest ready" asks again.
                }
            }(QPointer<SpeakingPeerCallMediaService>(this), roomId),
            QStringLiteral("speaking peer offer retry"));
    });
}

QCoro::Task<void> SpeakingPeerCallMediaService::stopCall()
{
    // Raised before anything is torn down, so whatever the steps below set off already counts as
    // belonging to an old call.
    ++m_callGeneration;
    m_signalingWatch.reset();
    QObject::disconnect(m_candidateConnection);
    m_candidateConnection = {};
    m_signalingQueue.clear();
    m_signalingOpen = false;
    // An old drain loop may still be waiting; lowering the flag lets the next call start its own.
    m_draining = false;
    m_signaling->setRole(std::nullopt);
    m_role.reset();
    m_roomId.reset();
    m_localMediaReady = false;
    m_pendingGuestOffer.reset();
    // The only wait comes last: the call's state is already reset when it begins, and no member is
    // touched after it.
    co_await m_webRtc->dispose();
}

// No record of the switch is kept here; the next startCall sets the tracks from its own arguments.
QCoro::Task<void> SpeakingPeerCallMediaService::setAudioEnabled(bool enabled)
{
    co_await m_webRtc->setAudioEnabled(enabled);
}

QCoro::Task<void> SpeakingPeerCallMediaService::setVideoEnabled(bool enabled)
{
    co_await m_webRtc->setVideoEnabled(enabled);
}

QCoro::Task<void> SpeakingPeerCallMediaService::switchCamera()
{
    co_await m_webRtc->switchCamera();
}

} // namespace vesk
