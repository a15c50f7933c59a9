#include "features/speaking_peer/presentation/speaking_peer_call_notifier.h"
#include "features/speaking_peer/presentation/views/speaking_peer_media_stream_ref.h"

#include "core/localization/text_key.h"
#include "core/providers/provider_container.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/services/speaking_peer_call_media_service.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_lobby_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"
#include "features/speaking_peer/utils/speaking_peer_media_stream_state.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QDebug>

namespace vesk {

namespace {

// The texts the page shows for the call's message keys (so that the texts check knows them).
[[maybe_unused]] constexpr const char *callMessageIds[]
    = {QT_TRID_NOOP("speakingPeerSessionEnded"), QT_TRID_NOOP("speakingPeerPartnerLeft"),
        QT_TRID_NOOP("speakingPeerHostReconnected"), QT_TRID_NOOP("speakingPeerRoomNotFound"),
        QT_TRID_NOOP("speakingPeerRoomFull"), QT_TRID_NOOP("speakingPeerServerShuttingDown"),
        QT_TRID_NOOP("speakingPeerSessionExpired"), QT_TRID_NOOP("speakingPeerAlreadyInRoom"),
        QT_TRID_NOOP("speakingPeerSignalingUnauthorized"), QT_TRID_NOOP("speakingPeerCallJoinFailed"),
        QT_TRID_NOOP("speakingPeerCallPartnerBack"), QT_TRID_NOOP("speakingPeerWaitingForPartnerReturn"),
        QT_TRID_NOOP("speakingPeerWaitingForHostReturn"), QT_TRID_NOOP("speakingPeerEstablishingConnection")};
// The banners of a missing or broken device and of failed media.
[[maybe_unused]] constexpr const char *callMediaMessageIds[] = {QT_TRID_NOOP("speakingPeerCallMicrophoneUnavailable"),
    QT_TRID_NOOP("speakingPeerCallCameraUnavailable"), QT_TRID_NOOP("speakingPeerCallMediaFailed")};

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The partner is there once a track came or the connection stands (the client then holds an
// empty stream): a partner without camera and microphone is shown with both switched off.
bool remoteStreamIsReady(const std::shared_ptr<platform::WebRtcMediaStream> &stream)
{
    return stream != nullptr;
}

} // namespace

SpeakingPeerCallNotifier::SpeakingPeerCallNotifier(QObject *parent)
    : QObject(parent)
{
}

SpeakingPeerCallNotifier::~SpeakingPeerCallNotifier()
{
    // Going away stops the media and the room watch; the room itself is kept (no "leave-room").
    m_expiryTimer.cancel();
    m_guestConnectBound.cancel();
    stopRemoteMediaPolling();
    detachRemoteStreamListener();
    if (m_mediaService)
        runDetached(stopMediaQuietly(), QStringLiteral("peer call stop"), m_mediaService);
    detachSocket();
}

ProviderContainer *SpeakingPeerCallNotifier::container() const
{
    return m_container ? m_container : appContainer();
}

QString SpeakingPeerCallNotifier::topicKey() const
{
    return m_state.topic ? SpeakingPeerTopicRevealVisibility::topicKey(*m_state.topic) : QString();
}

QString SpeakingPeerCallNotifier::partnerAwaitingTextId() const
{
    if (m_state.isRemoteStreamReady)
        return {};
    if (m_state.hasMediaFailed)
        return QStringLiteral("speakingPeerCallMediaFailed");
    if (m_state.isWaitingForGuestReconnect)
        return QStringLiteral("speakingPeerWaitingForPartnerReturn");
    if (m_state.isWaitingForHostReconnect)
        return QStringLiteral("speakingPeerWaitingForHostReturn");
    return QStringLiteral("speakingPeerEstablishingConnection");
}

std::shared_ptr<platform::WebRtcMediaStream> SpeakingPeerCallNotifier::localMediaStream() const
{
    return m_mediaService ? m_mediaService->localStream() : nullptr;
}

std::shared_ptr<platform::WebRtcMediaStream> SpeakingPeerCallNotifier::remoteMediaStream() const
{
    return m_mediaService ? m_mediaService->remoteStream() : nullptr;
}

QVariant SpeakingPeerCallNotifier::localMediaStreamValue() const
{
    return SpeakingPeerMediaStreamRef::toVariant(localMediaStream());
}

QVariant SpeakingPeerCallNotifier::remoteMediaStreamValue() const
{
    return SpeakingPeerMediaStreamRef::toVariant(remoteMediaStream());
}

void SpeakingPeerCallNotifier::setState(SpeakingPeerCallState next)
{
    if (next == m_state)
        return;
    const SpeakingPeerCallState previous = std::exchange(m_state, std::move(next));
    Q_EMIT stateChanged();
    if (m_pageReactions)
        applyPageReactions(previous, m_state);
}

void SpeakingPeerCallNotifier::applyPageReactions(
    const SpeakingPeerCallState &previous, const SpeakingPeerCallState &next)
{
    const QPointer<SpeakingPeerCallNotifier> alive(this);
    for (const SpeakingPeerCallPageReaction &reaction : speakingPeerCallPageReactions(previous, next)) {
        if (reaction.successKey)
            VkSnackBar::showSuccess(TextKey(*reaction.successKey));
        if (reaction.navigateToEntry) {
            // The notice follows the clear, as the hub takes over.
            if (reaction.clearIntent)
                clearNavigationIntent();
            if (reaction.infoKey)
                VkSnackBar::showInfo(TextKey(*reaction.infoKey));
            if (!alive)
                return;
            Q_EMIT navigateToEntryRequested();
            if (alive)
                if (Router *router = rootNavigator().router())
                    router->goNamed(QStringLiteral("speakingPeer"));
            return;
        }
        if (reaction.infoKey)
            VkSnackBar::showInfo(TextKey(*reaction.infoKey));
        if (reaction.clearIntent)
            clearNavigationIntent();
        if (!alive)
            return;
    }
}

// ---- start

void SpeakingPeerCallNotifier::start(const QString &fallbackLabel, const QString &partnerNameKey, const QString &role,
    const QString &sessionCode, const QString &sessionId)
{
    runDetached(configure(fallbackLabel, nonEmpty(partnerNameKey), speakingPeerSignalingRoleFromQuery(nonEmpty(role)),
                    nonEmpty(sessionCode), nonEmpty(sessionId)),
        QStringLiteral("peer call start"));
}

QCoro::Task<void> SpeakingPeerCallNotifier::configure(QString fallbackLabel, std::optional<QString> partnerNameKey,
    SpeakingPeerSignalingRole role, std::optional<QString> sessionCode, std::optional<QString> sessionId)
{
    const QPointer<SpeakingPeerCallNotifier> alive(this);
    if (ProviderContainer *owner = container(); owner && !m_mediaService) {
        m_socketClient = owner->read(speakingPeerSocketClientProvider);
        m_mediaService = owner->read(speakingPeerCallMediaServiceProvider);
        // From the first capture on: a device can break down while the call still starts.
        connect(m_mediaService.get(), &SpeakingPeerCallMediaService::mediaFailed, this,
            [this](const platform::WebRtcMediaError &error) { onMediaFailed(error); });
    }
    update([&](SpeakingPeerCallState &s) {
        s.isLoadingIdentity = true;
        s.partnerDisplayNameKey = partnerNameKey.value_or(QStringLiteral("speakingPeerMockParticipantName"));
        s.sessionCode = sessionCode;
        s.sessionId = sessionId;
        s.isLoadingMedia = sessionId.has_value();
    });
    m_role = role;
    m_fallbackDisplayName = fallbackLabel;
    m_initialTopicRequested = false;
    if (sessionId)
        attachSocket(*sessionId);
    co_await loadLocalIdentity(fallbackLabel);
    if (!alive || !sessionId)
        co_return;
    runDetached(resolveAndWatchExpiry(*sessionId), QStringLiteral("peer call expiry"));
    if (role == SpeakingPeerSignalingRole::host) {
        bool joined = false;
        try {
            joined = co_await connectAndJoinAsHost(*sessionId);
        } catch (const std::exception &error) {
            // A host whose connect or join fails gets its loading state back and a text, never
            // an endless wait: the room's notice says the room cannot be reached.
            qCWarning(lcSpeakingPeerPages).noquote()
                << "Peer call: the host's join failed:" << speakingPeerLogText(error);
            if (!alive)
                co_return;
            if (dynamic_cast<const SpeakingRoomSocketRefusedError *>(&error)) {
                update([](SpeakingPeerCallState &s) { s.isLoadingMedia = false; });
                endCall(QStringLiteral("speakingPeerSignalingUnauthorized"));
                co_return;
            }
            update([](SpeakingPeerCallState &s) {
                s.isLoadingMedia = false;
                s.infoMessageKey = QStringLiteral("speakingPeerCallJoinFailed");
            });
            co_return;
        }
        if (!alive)
            co_return;
        if (!joined) {
            update([](SpeakingPeerCallState &s) { s.isLoadingMedia = false; });
            endCall(QStringLiteral("speakingPeerAuthRequired"));
            co_return;
        }
    }
    const QString displayName = m_state.localDisplayName.value_or(fallbackLabel);
    co_await startMedia(displayName, role, *sessionId);
}

QCoro::Task<void> SpeakingPeerCallNotifier::loadLocalIdentity(QString fallbackLabel)
{
    const QPointer<SpeakingPeerCallNotifier> alive(this);
    std::optional<QString> storedName;
    std::optional<UserModel> user;
    if (ProviderContainer *owner = container()) {
        storedName = owner->read(speakingPeerDisplayNameStorageProvider)->read();
        try {
            user = co_await owner->future(userFromSecureStorageProvider);
        } catch (const std::exception &error) {
            qCWarning(lcSpeakingPeerPages).noquote() << "Peer call: no stored user:" << speakingPeerLogText(error);
        }
    }
    if (!alive)
        co_return;
    const SpeakingPeerDisplayIdentity identity = resolveSpeakingPeerLocalIdentity(fallbackLabel, storedName, user);
    update([&](SpeakingPeerCallState &s) {
        s.isLoadingIdentity = false;
        s.localDisplayName = identity.displayName;
        s.localInitials = identity.initials;
    });
}

QCoro::Task<bool> SpeakingPeerCallNotifier::connectAndJoinAsHost(QString roomId)
{
    const QPointer<SpeakingPeerCallNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return false;
    const auto resolveToken = owner->read(speakingPeerAuthTokenResolverProvider);
    const auto hostSocket = owner->read(speakingPeerHostSocketServiceProvider);
    const std::optional<QString> token = co_await resolveToken();
    if (!token || token->isEmpty() || !alive)
        co_return false;
    const QString name = m_state.localDisplayName.value_or(QString()).trimmed();
    if (name.isEmpty())
        co_return false;
    co_await hostSocket->connectAndJoinAsHost(name, roomId, *token);
    co_return true;
}

QCoro::Task<void> SpeakingPeerCallNotifier::startMedia(
    QString displayName, SpeakingPeerSignalingRole role, QString roomId)
{
    const QPointer<SpeakingPeerCallNotifier> alive(this);
    update([](SpeakingPeerCallState &s) {
        s.isLoadingMedia = true;
        s.isLocalStreamReady = false;
        // Each start tries both devices again.
        s.isMicrophoneUnavailable = false;
        s.isCameraUnavailable = false;
    });
    if (!m_mediaService) {
        update([](SpeakingPeerCallState &s) { s.isLoadingMedia = false; });
        co_return;
    }
    const auto media = m_mediaService;
    armGuestConnectBound();
    try {
        detachRemoteStreamListener();
        const SpeakingPeerCallMediaStart started = co_await media->startCall(
            m_state.isMicEnabled, displayName, role, roomId, m_state.useFrontCamera, m_state.isVideoEnabled);
        if (!alive)
            co_return;
        attachRemoteStreamListener();
        update([&](SpeakingPeerCallState &s) {
            s.isLoadingMedia = false;
            s.isLocalStreamReady = media->localStream() != nullptr;
            s.isRemoteStreamReady = remoteStreamIsReady(media->remoteStream());
            // A device that is not there (or broke down while the call started) shows as
            // switched off; one that came back keeps the learner's switch, off until turned on.
            s.isMicrophoneUnavailable = s.isMicrophoneUnavailable || started.microphoneUnavailable;
            s.isCameraUnavailable = s.isCameraUnavailable || started.cameraUnavailable;
            if (s.isMicrophoneUnavailable)
                s.isMicEnabled = false;
            if (s.isCameraUnavailable)
                s.isVideoEnabled = false;
            s.hasMediaFailed = false;
        });
        Q_EMIT mediaStreamsChanged();
        syncRemoteMediaState();
        maybeRequestInitialTopic();
    } catch (const std::exception &error) {
        // The page stays with its panels and room events still act, but says that the call's
        // media failed instead of waiting for a connection.
        qCWarning(lcSpeakingPeerPages).noquote() << "Peer call: the media start failed:" << speakingPeerLogText(error);
        if (!alive)
            co_return;
        // The server no longer takes the learner's token: nothing sent would arrive, so the
        // call ends with the refusal's text, as when the room refuses the learner.
        const bool refused = dynamic_cast<const SpeakingRoomSocketRefusedError *>(&error) != nullptr;
        update([refused](SpeakingPeerCallState &s) {
            s.isLoadingMedia = false;
            s.hasMediaFailed = !refused;
        });
        if (refused)
            endCall(QStringLiteral("speakingPeerSignalingUnauthorized"));
    }
}

QCoro::Task<void> SpeakingPeerCallNotifier::restartCallMedia(QString roomId)
{
    if (!m_role)
        co_return;
    const QString name = m_state.localDisplayName.value_or(m_fallbackDisplayName.value_or(QString()));
    if (name.isEmpty())
        co_return;
    detachRemoteStreamListener();
    m_watchedRemoteTrackIds.clear();
    stopRemoteMediaPolling();
    co_await startMedia(name, *m_role, roomId);
}

// ---- the partner's media

void SpeakingPeerCallNotifier::attachRemoteStreamListener()
{
    QObject::disconnect(m_remoteStreamSubscription);
    m_remoteStreamSubscription
        = connect(m_mediaService.get(), &SpeakingPeerCallMediaService::remoteStreamChanged, this, [this] {
              Q_EMIT mediaStreamsChanged();
              syncRemoteMediaState();
          });
}

void SpeakingPeerCallNotifier::detachRemoteStreamListener()
{
    QObject::disconnect(m_remoteStreamSubscription);
    m_remoteStreamSubscription = {};
}

void SpeakingPeerCallNotifier::onMediaFailed(const platform::WebRtcMediaError &error)
{
    // A microphone or camera that broke down is shown as one that is missing; the call's own
    // media failing is said as a failed start is.
    update([&error](SpeakingPeerCallState &s) {
        if (error.kind == platform::WebRtcTrackKind::audio) {
            s.isMicrophoneUnavailable = true;
            s.isMicEnabled = false;
        } else if (error.kind == platform::WebRtcTrackKind::video) {
            s.isCameraUnavailable = true;
            s.isVideoEnabled = false;
        } else {
            s.hasMediaFailed = true;
        }
    });
}

void SpeakingPeerCallNotifier::syncRemoteMediaState()
{
    // While the host waits for its guest, the dropped guest's stream (the old connection's, its
    // tracks falling silent) is no partner: the tile says it waits instead of showing it muted.
    const auto stream = m_state.isWaitingForGuestReconnect ? nullptr : remoteMediaStream();
    if (stream) {
        const QPointer<SpeakingPeerCallNotifier> alive(this);
        speakingPeerWatchStreamTrackMuteEvents(
            [alive] {
                if (alive)
                    alive->syncRemoteMediaState();
            },
            stream, m_watchedRemoteTrackIds);
    }
    const bool ready = remoteStreamIsReady(stream);
    const int videoCount = stream ? int(stream->videoTracks().size()) : 0;
    const int audioCount = speakingPeerRemoteAudioTrackCount(stream);
    const bool videoOn = speakingPeerStreamHasTransmittingVideo(stream);
    const bool audioOn = speakingPeerStreamHasActiveAudio(stream);
    if (ready == m_state.isRemoteStreamReady && videoCount == m_state.remoteVideoTrackCount
        && audioCount == m_state.remoteAudioTrackCount && videoOn == m_state.isRemoteVideoEnabled
        && audioOn == m_state.isRemoteMicEnabled) {
        updateRemoteMediaPolling(ready);
        return;
    }
    const bool becameReady = ready && !m_state.isRemoteStreamReady;
    const bool grows = becameReady || videoCount > m_state.remoteVideoTrackCount
        || audioCount > m_state.remoteAudioTrackCount || videoOn != m_state.isRemoteVideoEnabled
        || audioOn != m_state.isRemoteMicEnabled;
    // The host's stream arriving on a new connection means the host is in the room again: its
    // offer came through the room. A guest whose own socket was away when the host came back
    // never hears "host-reconnected" (nobody was there to hear it), so this is what ends its wait.
    const bool hostBack
        = becameReady && m_state.isWaitingForHostReconnect && m_role == SpeakingPeerSignalingRole::guest;
    update([&](SpeakingPeerCallState &s) {
        if (hostBack)
            s.isWaitingForHostReconnect = false;
        s.isRemoteStreamReady = ready;
        s.remoteVideoTrackCount = videoCount;
        s.remoteAudioTrackCount = audioCount;
        s.isRemoteVideoEnabled = videoOn;
        s.isRemoteMicEnabled = audioOn;
        if (grows)
            ++s.remoteMediaRevision;
    });
    updateRemoteMediaPolling(ready);
    if (ready) {
        m_guestConnectBound.cancel();
        maybeRequestInitialTopic();
    }
}

void SpeakingPeerCallNotifier::updateRemoteMediaPolling(bool ready)
{
    if (!ready) {
        stopRemoteMediaPolling();
        return;
    }
    if (m_remoteMediaPollTimer.isActive())
        return;
    m_remoteMediaPollTimer = timers().periodic(remoteMediaPoll, [this] { syncRemoteMediaState(); });
}

void SpeakingPeerCallNotifier::stopRemoteMediaPolling()
{
    m_remoteMediaPollTimer.cancel();
}

// ---- device controls

void SpeakingPeerCallNotifier::toggleMic()
{
    if (m_state.isMicrophoneUnavailable)
        return; // nothing to switch on
    update([](SpeakingPeerCallState &s) { s.isMicEnabled = !s.isMicEnabled; });
    if (m_mediaService)
        runDetached(m_mediaService->setAudioEnabled(m_state.isMicEnabled), QStringLiteral("peer call microphone"),
            m_mediaService);
}

void SpeakingPeerCallNotifier::toggleVideo()
{
    if (m_state.isCameraUnavailable)
        return; // nothing to switch on
    update([](SpeakingPeerCallState &s) { s.isVideoEnabled = !s.isVideoEnabled; });
    if (m_mediaService)
        runDetached(m_mediaService->setVideoEnabled(m_state.isVideoEnabled), QStringLiteral("peer call camera"),
            m_mediaService);
}

void SpeakingPeerCallNotifier::flipCamera()
{
    if (!m_state.isVideoEnabled)
        return;
    update([](SpeakingPeerCallState &s) { s.useFrontCamera = !s.useFrontCamera; });
    if (m_mediaService)
        runDetached(m_mediaService->switchCamera(), QStringLiteral("peer call camera switch"), m_mediaService);
}

void SpeakingPeerCallNotifier::toggleSpeaker()
{
    update([](SpeakingPeerCallState &s) { s.isSpeakerOn = !s.isSpeakerOn; });
    m_pendingSpeakerphoneTarget = m_state.isSpeakerOn;
    runDetached(applySpeakerphoneTarget(), QStringLiteral("peer call speaker"));
}

QCoro::Task<void> SpeakingPeerCallNotifier::applySpeakerphoneTarget()
{
    if (m_isApplyingSpeakerphone)
        co_return;
    SpeakerphoneSwitch speakerphone = m_speakerphone;
    if (!speakerphone) {
        ProviderContainer *owner = container();
        if (!owner) {
            m_pendingSpeakerphoneTarget.reset();
            co_return;
        }
        const auto client = owner->read(speakingPeerWebRtcClientProvider);
        speakerphone
            = [client](bool enabled) -> QCoro::Task<bool> { co_return client->setSpeakerphoneEnabled(enabled); };
    }
    const QPointer<SpeakingPeerCallNotifier> alive(this);
    m_isApplyingSpeakerphone = true;
    std::exception_ptr failure;
    try {
        while (m_pendingSpeakerphoneTarget) {
            const bool target = *std::exchange(m_pendingSpeakerphoneTarget, std::nullopt);
            const bool applied = co_await speakerphone(target);
            if (!alive)
                co_return;
            // A platform without a loudspeaker switch: the toggle goes back.
            if (!applied && m_state.isSpeakerOn == target)
                update([target](SpeakingPeerCallState &s) { s.isSpeakerOn = !target; });
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    m_isApplyingSpeakerphone = false;
    if (m_pendingSpeakerphoneTarget)
        runDetached(applySpeakerphoneTarget(), QStringLiteral("peer call speaker"));
    if (failure)
        std::rethrow_exception(failure);
}

// ---- room events

void SpeakingPeerCallNotifier::attachSocket(const QString &roomId)
{
    if (m_watchedSessionId == roomId && m_roomEventSubscription)
        return;
    detachSocket();
    if (!m_socketClient)
        return;
    m_watchedSessionId = roomId;
    m_roomEventSubscription = m_socketClient->watchSession(roomId);
    connect(m_roomEventSubscription.get(), &SpeakingPeerSessionWatch::eventReceived, this,
        [this](const SpeakingPeerSocketEvent &event) { onSocketEvent(event); });
    connect(
        m_roomEventSubscription.get(), &SpeakingPeerSessionWatch::reconnected, this, [this] { onSocketReconnected(); });
}

void SpeakingPeerCallNotifier::onSocketReconnected()
{
    // What the server relayed while this socket was gone is lost, and the partner, told that this
    // side is back, builds its connection again: so does this side. The host offers anew; the
    // guest answers that offer on a connection of its own.
    if (m_state.shouldNavigateToEntry || m_ending || !m_role || !m_state.sessionId)
        return;
    if (m_role == SpeakingPeerSignalingRole::host && m_state.isWaitingForGuestReconnect) {
        // A host waiting for its guest restarts on the guest's return. A guest who came back
        // while this socket was away was announced to nobody, and the room tells a host that
        // comes back nothing of its guest: its status does.
        runDetached(lookForGuestBack(*m_state.sessionId), QStringLiteral("peer call guest lookup"));
        return;
    }
    qCDebug(lcSpeakingPeer) << "room socket back: the call starts again";
    runDetached(restartCallMedia(*m_state.sessionId), QStringLiteral("peer call socket back"));
}

QCoro::Task<void> SpeakingPeerCallNotifier::lookForGuestBack(QString roomId)
{
    const QPointer<SpeakingPeerCallNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    const auto sessions = owner->read(speakingPeerSessionServiceProvider);
    const auto stillWaiting = [this, &roomId] {
        return !m_state.shouldNavigateToEntry && !m_ending && m_state.isWaitingForGuestReconnect
            && m_state.sessionId == roomId;
    };
    for (int attempt = 0; attempt < guestLookupAttempts; ++attempt) {
        if (attempt > 0) {
            co_await timers().sleep(guestLookupRetry);
            if (!alive)
                co_return;
        }
        if (!stillWaiting())
            co_return; // the guest's return was heard meanwhile, or the call ended
        SpeakingPeerRoomStatus status;
        try {
            status = co_await sessions->getRoomStatus(roomId);
        } catch (const std::exception &error) {
            // The guest's return, when the server tells it, still restarts the call.
            qCWarning(lcSpeakingPeerPages).noquote()
                << "Peer call: no room status after the socket came back:" << speakingPeerLogText(error);
            co_return;
        }
        if (!alive || !stillWaiting())
            co_return;
        // An answer that does not show this host in the room may be older than its join: a guest
        // who came back in between is in neither that answer nor an event to this socket.
        if (!status.hasHost)
            continue;
        if (status.hasGuest && status.status == SpeakingPeerSessionStatus::connected && !m_state.isLoadingMedia) {
            qCDebug(lcSpeakingPeer) << "room socket back: the guest is in the room, the call starts again";
            co_await onGuestReturnedToRoom();
        }
        co_return;
    }
}

void SpeakingPeerCallNotifier::detachSocket()
{
    if (m_roomEventSubscription) {
        m_roomEventSubscription->disconnect(this);
        m_roomEventSubscription->release();
        m_roomEventSubscription.reset();
    }
    m_watchedSessionId.reset();
}

void SpeakingPeerCallNotifier::resetPartnerMedia(SpeakingPeerCallState &s)
{
    s.isRemoteStreamReady = false;
    s.remoteMediaRevision = 0;
    s.remoteVideoTrackCount = 0;
    s.remoteAudioTrackCount = 0;
    s.isRemoteVideoEnabled = true;
    s.isRemoteMicEnabled = true;
}

void SpeakingPeerCallNotifier::enterGuestWait()
{
    update([this](SpeakingPeerCallState &s) {
        resetPartnerMedia(s);
        s.isWaitingForGuestReconnect = true;
    });
    m_watchedRemoteTrackIds.clear();
    stopRemoteMediaPolling();
}

void SpeakingPeerCallNotifier::onSocketEvent(const SpeakingPeerSocketEvent &event)
{
    const bool ended = m_state.shouldNavigateToEntry;
    const bool loading = m_state.isLoadingMedia;
    const bool host = m_role == SpeakingPeerSignalingRole::host;
    std::visit(
        [&](const auto &e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, SpeakingPeerParticipantJoinedEvent>) {
                // The room's guest may be another learner than the one the call was opened for.
                if (host && !ended)
                    update([&e](SpeakingPeerCallState &s) { s.partnerDisplayName = e.displayName; });
                if (host && m_state.isWaitingForGuestReconnect && !loading)
                    runDetached(onGuestReturnedToRoom(), QStringLiteral("peer call partner back"));
            } else if constexpr (std::is_same_v<E, SpeakingPeerGuestReconnectedEvent>) {
                if (m_state.isWaitingForGuestReconnect && !loading)
                    runDetached(onGuestReturnedToRoom(), QStringLiteral("peer call partner back"));
            } else if constexpr (std::is_same_v<E, SpeakingPeerGuestDisconnectedEvent>) {
                if (!ended && host && !loading)
                    enterGuestWait();
            } else if constexpr (std::is_same_v<E, SpeakingPeerPartnerLeftEvent>) {
                if (ended)
                    return;
                if (host) {
                    if (!loading) {
                        enterGuestWait();
                        if (m_mediaService)
                            runDetached(stopOwnMediaForWait(), QStringLiteral("peer call stop"), m_mediaService);
                    }
                } else {
                    endCall(QStringLiteral("speakingPeerPartnerLeft"));
                }
            } else if constexpr (std::is_same_v<E, SpeakingPeerHostDisconnectedEvent>) {
                if (!ended)
                    update([](SpeakingPeerCallState &s) { s.isWaitingForHostReconnect = true; });
            } else if constexpr (std::is_same_v<E, SpeakingPeerHostReconnectedEvent>) {
                if (ended)
                    return;
                if (host)
                    update([](SpeakingPeerCallState &s) { s.isWaitingForHostReconnect = false; });
                else
                    runDetached(onHostReturnedToRoom(), QStringLiteral("peer call host back"));
            } else if constexpr (std::is_same_v<E, SpeakingPeerRoomEndedEvent>) {
                endCall(QStringLiteral("speakingPeerSessionEnded"));
            } else if constexpr (std::is_same_v<E, SpeakingPeerRoomNotFoundEvent>) {
                endCall(QStringLiteral("speakingPeerRoomNotFound"));
            } else if constexpr (std::is_same_v<E, SpeakingPeerRoomFullEvent>) {
                endCall(QStringLiteral("speakingPeerRoomFull"));
            } else if constexpr (std::is_same_v<E, SpeakingPeerServerShuttingDownEvent>) {
                endCall(QStringLiteral("speakingPeerServerShuttingDown"));
            } else if constexpr (std::is_same_v<E, SpeakingPeerAlreadyInRoomEvent>) {
                if (ended)
                    return;
                update(
                    [](SpeakingPeerCallState &s) { s.infoMessageKey = QStringLiteral("speakingPeerAlreadyInRoom"); });
                // One rejoin per page: a server answering every join with this event would
                // otherwise keep the host rejoining for ever.
                if (host && m_state.sessionId && m_fallbackDisplayName && !m_alreadyInRoomRejoined) {
                    m_alreadyInRoomRejoined = true;
                    runDetached(
                        [](QPointer<SpeakingPeerCallNotifier> self, QString roomId) -> QCoro::Task<void> {
                            if (self)
                                (void)co_await self->connectAndJoinAsHost(roomId);
                        }(this, *m_state.sessionId),
                        QStringLiteral("peer call rejoin"));
                }
            } else if constexpr (std::is_same_v<E, SpeakingPeerSignalingErrorEvent>) {
                // The server refused this learner the room: nothing sent to it arrives, so the
                // call ends with the refusal's text instead of waiting for ever.
                if (e.key == QLatin1String("speakingPeerSignalingUnauthorized"))
                    endCall(e.key);
            } else if constexpr (std::is_same_v<E, SpeakingPeerTopicChangedEvent>) {
                if (!ended)
                    update([&e](SpeakingPeerCallState &s) { s.topic = e.topic; });
            }
        },
        event);
}

QCoro::Task<void> SpeakingPeerCallNotifier::onGuestReturnedToRoom()
{
    if (m_state.shouldNavigateToEntry || m_role != SpeakingPeerSignalingRole::host || !m_state.sessionId)
        co_return;
    update([this](SpeakingPeerCallState &s) {
        resetPartnerMedia(s);
        s.isWaitingForGuestReconnect = false;
    });
    m_watchedRemoteTrackIds.clear();
    stopRemoteMediaPolling();
    co_await restartCallMedia(*m_state.sessionId);
}

QCoro::Task<void> SpeakingPeerCallNotifier::onHostReturnedToRoom()
{
    if (m_state.shouldNavigateToEntry || m_role != SpeakingPeerSignalingRole::guest || !m_state.sessionId)
        co_return;
    update([](SpeakingPeerCallState &s) { s.isWaitingForHostReconnect = false; });
    co_await restartCallMedia(*m_state.sessionId);
}

// ---- topic

void SpeakingPeerCallNotifier::maybeRequestInitialTopic()
{
    if (m_role != SpeakingPeerSignalingRole::host || !m_state.isRemoteStreamReady || m_state.topic
        || m_initialTopicRequested)
        return;
    m_initialTopicRequested = true;
    runDetached(shuffleTopic(), QStringLiteral("peer call topic"));
}

QCoro::Task<void> SpeakingPeerCallNotifier::shuffleTopic()
{
    if (m_state.shouldNavigateToEntry || m_role != SpeakingPeerSignalingRole::host)
        co_return;
    const std::optional<QString> roomId = m_state.sessionId;
    ProviderContainer *owner = container();
    if (!roomId || roomId->isEmpty() || !owner)
        co_return;
    const auto signaling = owner->read(speakingPeerSignalingServiceProvider);
    signaling->setRole(SpeakingPeerSignalingRole::host);
    try {
        co_await signaling->shuffleTopic(*roomId);
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeerPages).noquote() << "Peer call: the topic change failed:" << speakingPeerLogText(error);
    }
}

void SpeakingPeerCallNotifier::requestShuffleTopic()
{
    runDetached(shuffleTopic(), QStringLiteral("peer call topic"));
}

// ---- expiry

QCoro::Task<void> SpeakingPeerCallNotifier::resolveAndWatchExpiry(QString roomId)
{
    const QPointer<SpeakingPeerCallNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    const auto sessions = owner->read(speakingPeerSessionServiceProvider);
    try {
        const SpeakingPeerRoomStatus status = co_await sessions->getRoomStatus(roomId);
        if (!alive)
            co_return;
        update([&](SpeakingPeerCallState &s) { s.expiresAt = status.expiresAt; });
        scheduleExpiryWatch(status.expiresAt);
    } catch (const std::exception &error) {
        // No countdown and no watch: the room's own "room-ended" still ends the call.
        qCWarning(lcSpeakingPeerPages).noquote()
            << "Peer call: no room status for the expiry:" << speakingPeerLogText(error);
    }
}

void SpeakingPeerCallNotifier::scheduleExpiryWatch(const QDateTime &expiresAt)
{
    m_expiryTimer.cancel();
    expiryTick(expiresAt);
    m_expiryTimer = timers().periodic(expiryTickInterval, [this, expiresAt] { expiryTick(expiresAt); });
}

void SpeakingPeerCallNotifier::expiryTick(const QDateTime &expiresAt)
{
    const QDateTime now = clock().nowUtc().toLocalTime();
    if (SpeakingRoomExpiry::isExpired(expiresAt, now)) {
        m_expiryTimer.cancel();
        runDetached(onSessionExpired(), QStringLiteral("peer call expiry"));
        return;
    }
    const bool warn = SpeakingRoomExpiry::shouldShowExpiryWarning(expiresAt, now);
    if (warn != m_state.showExpiryWarning)
        update([warn](SpeakingPeerCallState &s) { s.showExpiryWarning = warn; });
}

QCoro::Task<void> SpeakingPeerCallNotifier::onSessionExpired()
{
    if (m_state.shouldNavigateToEntry)
        co_return;
    // The text goes with the way back: the page leaves on the first change that asks it to, and
    // a key written after that would never be shown.
    co_await leaveRoom(QStringLiteral("speakingPeerSessionExpired"));
}

// ---- ending

void SpeakingPeerCallNotifier::endCall(const QString &messageKey)
{
    if (m_state.shouldNavigateToEntry || m_ending)
        return;
    m_ending = true;
    // A room that will not take the guest back is not resumed into again (a hosted room that ended
    // is forgotten on the way back to the hub, before the hub looks for it).
    if (m_role != SpeakingPeerSignalingRole::host && m_state.sessionId && speakingPeerEndingRefusesGuest(messageKey))
        if (ProviderContainer *owner = container())
            owner->read(speakingPeerSessionServiceProvider)->forgetActiveGuestSession(*m_state.sessionId);
    stopRemoteMediaPolling();
    detachSocket();
    runDetached(finalizeEndCall(messageKey), QStringLiteral("peer call end"));
}

QCoro::Task<void> SpeakingPeerCallNotifier::finalizeEndCall(QString messageKey)
{
    const QPointer<SpeakingPeerCallNotifier> alive(this);
    const auto socket = m_socketClient;
    const std::optional<QString> roomId = m_state.sessionId;
    m_guestConnectBound.cancel();
    co_await forgetHostedRoomThatEnded(messageKey);
    if (alive)
        co_await stopMediaQuietly();
    // The room is over for this learner: once the media no longer watches it, its socket is let
    // go, unless something else uses it.
    if (socket && roomId)
        socket->releaseEndedRoom(*roomId);
    if (!alive)
        co_return;
    update([&](SpeakingPeerCallState &s) {
        s.shouldNavigateToEntry = true;
        s.feedbackMessageKey = messageKey;
        s.isWaitingForHostReconnect = false;
        s.isWaitingForGuestReconnect = false;
    });
}

QCoro::Task<void> SpeakingPeerCallNotifier::forgetHostedRoomThatEnded(QString messageKey)
{
    // A room that ended under its host is not gone back into: the hub's next "create a room"
    // makes a new one. Forgotten before the way back to the hub, which looks for a held room.
    ProviderContainer *owner = container();
    const std::optional<QString> roomId = m_state.sessionId;
    if (m_role != SpeakingPeerSignalingRole::host || !roomId || !owner || !speakingPeerEndingEndsHostedRoom(messageKey))
        co_return;
    const auto sessions = owner->read(speakingPeerSessionServiceProvider);
    try {
        co_await sessions->forgetActiveHostSession(*roomId);
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeerPages).noquote()
            << "Peer call: forgetting the ended room failed:" << speakingPeerLogText(error);
    }
}

void SpeakingPeerCallNotifier::armGuestConnectBound()
{
    // A guest's call that brings no partner within the bound ends with a text and the way back to
    // the hub, rather than connecting for ever (a host who is not there, a connection that never
    // comes about). A wait for a host who dropped has its own end: the room's.
    m_guestConnectBound.cancel();
    if (m_role != SpeakingPeerSignalingRole::guest)
        return;
    m_guestConnectBound = timers().singleShot(guestConnectBound, [this] { onGuestConnectBoundReached(); });
}

void SpeakingPeerCallNotifier::onGuestConnectBoundReached()
{
    if (m_state.shouldNavigateToEntry || m_ending || m_state.isRemoteStreamReady || m_state.isWaitingForHostReconnect)
        return;
    qCDebug(lcSpeakingPeer) << "guest call: no partner within the bound, the room is left";
    // The room is left, so that neither the room nor the device keeps a guest who is gone.
    runDetached(leaveRoom(QStringLiteral("speakingPeerCallJoinFailed")), QStringLiteral("peer call connect bound"));
}

QCoro::Task<void> SpeakingPeerCallNotifier::stopOwnMediaForWait()
{
    // The learner's own stream ends with the media: the inset goes back to the avatar instead of
    // keeping the camera's last frame.
    const QPointer<SpeakingPeerCallNotifier> alive(this);
    update([](SpeakingPeerCallState &s) { s.isLocalStreamReady = false; });
    co_await stopMediaQuietly();
    if (alive)
        Q_EMIT mediaStreamsChanged();
}

QCoro::Task<void> SpeakingPeerCallNotifier::stopMediaQuietly()
{
    // A failing stop never keeps the learner in the call: it is reported and the ending goes on.
    const auto media = m_mediaService;
    if (!media)
        co_return;
    try {
        co_await media->stopCall();
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeerPages).noquote()
            << "Peer call: stopping the media failed:" << speakingPeerLogText(error);
    }
}

QCoro::Task<void> SpeakingPeerCallNotifier::leaveSession()
{
    co_await leaveRoom(std::nullopt);
}

QCoro::Task<void> SpeakingPeerCallNotifier::leaveRoom(std::optional<QString> feedbackKey)
{
    const QPointer<SpeakingPeerCallNotifier> alive(this);
    const std::optional<QString> roomId = m_state.sessionId;
    const auto socket = m_socketClient;
    ProviderContainer *owner = container();
    const auto sessions = owner ? owner->read(speakingPeerSessionServiceProvider) : nullptr;
    const bool guest = m_role != SpeakingPeerSignalingRole::host;
    if (roomId && socket) {
        try {
            co_await socket->leaveRoom();
        } catch (const std::exception &error) {
            qCWarning(lcSpeakingPeerPages).noquote() << "Peer call: leave-room failed:" << speakingPeerLogText(error);
        }
    }
    co_await stopMediaQuietly();
    if (!alive)
        co_return;
    detachSocket();
    // The room was the socket's use: it is closed unless something else holds it.
    if (socket)
        socket->releaseIfUnused();
    if (roomId && sessions) {
        try {
            (void)co_await sessions->leaveSession(*roomId);
        } catch (const std::exception &error) {
            qCWarning(lcSpeakingPeerPages).noquote()
                << "Peer call: forgetting the room failed:" << speakingPeerLogText(error);
        }
        if (guest) {
            try {
                sessions->clearPersistedActiveGuestSession();
            } catch (const std::exception &error) {
                qCWarning(lcSpeakingPeerPages).noquote()
                    << "Peer call: forgetting the visited room failed:" << speakingPeerLogText(error);
            }
        }
    }
    if (!alive)
        co_return;
    update([this, &feedbackKey](SpeakingPeerCallState &s) {
        s.shouldNavigateToEntry = true;
        if (feedbackKey)
            s.feedbackMessageKey = feedbackKey;
        s.isLoadingMedia = false;
        s.isLocalStreamReady = false;
        resetPartnerMedia(s);
    });
    Q_EMIT mediaStreamsChanged();
    m_watchedRemoteTrackIds.clear();
    stopRemoteMediaPolling();
}

void SpeakingPeerCallNotifier::leave()
{
    runDetached(leaveSession(), QStringLiteral("peer call leave"));
}

void SpeakingPeerCallNotifier::clearNavigationIntent()
{
    update([](SpeakingPeerCallState &s) {
        s.shouldNavigateToEntry = false;
        s.feedbackMessageKey.reset();
        s.isWaitingForHostReconnect = false;
        s.isWaitingForGuestReconnect = false;
        s.infoMessageKey.reset();
    });
}

void SpeakingPeerCallNotifier::reportPartner(const QString &roomId)
{
    if (roomId.isEmpty())
        return;
    ProviderContainer *owner = container();
    if (!owner)
        return;
    const auto lobby = owner->read(speakingPeerLobbyServiceProvider);
    runDetached(
        [](QPointer<SpeakingPeerCallNotifier> self, std::shared_ptr<SpeakingPeerLobbyService> lobby,
            QString roomId) -> QCoro::Task<void> {
            bool ok = true;
            try {
                co_await lobby->reportPartner(roomId);
            } catch (const std::exception &error) {
                qCWarning(lcSpeakingPeerPages).noquote()
                    << "Peer call: the report failed:" << speakingPeerLogText(error);
                ok = false;
            }
            if (self)
                Q_EMIT self->reportFinished(ok);
        }(this, lobby, roomId),
        QStringLiteral("peer call report"));
}

} // namespace vesk
