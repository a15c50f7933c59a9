#pragma once

#include "core/utils/clock.h"
#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"
#include "features/speaking_peer/presentation/speaking_peer_call_state.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace vesk {

class ProviderContainer;
class SpeakingPeerCallMediaService;
class SpeakingPeerSessionWatch;
class SpeakingPeerSocketClient;

namespace platform {
class WebRtcMediaStream;
struct WebRtcMediaError;
} // namespace platform

// The controller of one call between a host and a guest: it resolves the learner's name, joins
// the room (the host itself; the guest through the media service), starts the media, follows the
// partner's stream and the room's events (partner gone and back, topic, expiry, the end) and
// offers the device controls. It lives as long as its page: going away stops the media and the
// room watch without leaving the room; only leaveSession leaves it.
class SpeakingPeerCallNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::SpeakingPeerCallState state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool hasTopic READ hasTopic NOTIFY stateChanged)
    Q_PROPERTY(QString topicKey READ topicKey NOTIFY stateChanged)
    Q_PROPERTY(QString topicId READ topicId NOTIFY stateChanged)
    Q_PROPERTY(QString topicTitle READ topicTitle NOTIFY stateChanged)
    Q_PROPERTY(QString topicDescription READ topicDescription NOTIFY stateChanged)
    Q_PROPERTY(QStringList topicTalkingPoints READ topicTalkingPoints NOTIFY stateChanged)
    Q_PROPERTY(QString localDisplayName READ localDisplayName NOTIFY stateChanged)
    Q_PROPERTY(QString localInitials READ localInitials NOTIFY stateChanged)
    // The guest in the room now as the room named it; empty until a guest joins the host's room.
    Q_PROPERTY(QString partnerDisplayName READ partnerDisplayName NOTIFY stateChanged)
    Q_PROPERTY(QDateTime expiresAt READ expiresAt NOTIFY stateChanged)
    Q_PROPERTY(bool hasExpiry READ hasExpiry NOTIFY stateChanged)
    // The partner panel's wait text id; empty while the partner's stream is ready.
    Q_PROPERTY(QString partnerAwaitingTextId READ partnerAwaitingTextId NOTIFY stateChanged)
    // The streams as the media panels take them (SpeakingPeerMediaStreamRef).
    Q_PROPERTY(QVariant localMediaStream READ localMediaStreamValue NOTIFY mediaStreamsChanged)
    Q_PROPERTY(QVariant remoteMediaStream READ remoteMediaStreamValue NOTIFY mediaStreamsChanged)

public:
    using SpeakerphoneSwitch = std::function<QCoro::Task<bool>(bool)>;

    static constexpr std::chrono::milliseconds expiryTickInterval{1000};
    static constexpr std::chrono::milliseconds remoteMediaPoll{400};
    // A host waiting for its guest whose socket came back asks the room whether the guest is
    // there, again while the answer does not yet show the host itself in the room.
    static constexpr std::chrono::milliseconds guestLookupRetry{500};
    static constexpr int guestLookupAttempts = 10;
    // How long a guest's call may try to connect before it gives up and says so.
    static constexpr std::chrono::milliseconds guestConnectBound{60000};

    explicit SpeakingPeerCallNotifier(QObject *parent = nullptr);
    ~SpeakingPeerCallNotifier() override;

    // Tests: another container, clock, timers or loudspeaker switch, before configure.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setClock(const Clock *clock) { m_clock = clock; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }
    void setSpeakerphoneSwitch(SpeakerphoneSwitch speakerphone) { m_speakerphone = std::move(speakerphone); }

    [[nodiscard]] const SpeakingPeerCallState &state() const { return m_state; }
    [[nodiscard]] bool hasTopic() const { return m_state.topic.has_value(); }
    [[nodiscard]] QString topicKey() const;
    [[nodiscard]] QString topicId() const { return m_state.topic ? m_state.topic->id : QString(); }
    [[nodiscard]] QString topicTitle() const { return m_state.topic ? m_state.topic->title : QString(); }
    [[nodiscard]] QString topicDescription() const { return m_state.topic ? m_state.topic->description : QString(); }
    [[nodiscard]] QStringList topicTalkingPoints() const
    {
        return m_state.topic ? m_state.topic->talkingPoints : QStringList();
    }
    [[nodiscard]] QString localDisplayName() const { return m_state.localDisplayName.value_or(QString()); }
    [[nodiscard]] QString localInitials() const { return m_state.localInitials.value_or(QString()); }
    [[nodiscard]] QString partnerDisplayName() const { return m_state.partnerDisplayName.value_or(QString()); }
    [[nodiscard]] QDateTime expiresAt() const { return m_state.expiresAt.value_or(QDateTime()); }
    [[nodiscard]] bool hasExpiry() const { return m_state.expiresAt.has_value(); }
    [[nodiscard]] QString partnerAwaitingTextId() const;
    [[nodiscard]] std::shared_ptr<platform::WebRtcMediaStream> localMediaStream() const;
    [[nodiscard]] std::shared_ptr<platform::WebRtcMediaStream> remoteMediaStream() const;
    [[nodiscard]] QVariant localMediaStreamValue() const;
    [[nodiscard]] QVariant remoteMediaStreamValue() const;
    [[nodiscard]] std::optional<SpeakingPeerSignalingRole> role() const { return m_role; }

    // Starts the call; the page calls it once, after its first frame.
    [[nodiscard]] QCoro::Task<void> configure(QString fallbackLabel, std::optional<QString> partnerNameKey,
        SpeakingPeerSignalingRole role, std::optional<QString> sessionCode, std::optional<QString> sessionId);
    // The page's form: the role as the route gives it ("host", else guest), empty texts as none.
    Q_INVOKABLE void start(const QString &fallbackLabel, const QString &partnerNameKey, const QString &role,
        const QString &sessionCode, const QString &sessionId);

    Q_INVOKABLE void toggleMic();
    Q_INVOKABLE void toggleVideo();
    Q_INVOKABLE void flipCamera();
    Q_INVOKABLE void toggleSpeaker();
    [[nodiscard]] QCoro::Task<void> shuffleTopic();
    Q_INVOKABLE void requestShuffleTopic();
    [[nodiscard]] QCoro::Task<void> leaveSession();
    Q_INVOKABLE void leave();
    Q_INVOKABLE void clearNavigationIntent();
    // "report-partner" for the room; the page shows the outcome (reportFinished).
    Q_INVOKABLE void reportPartner(const QString &roomId);

    // The page's reactions to each change (notices, the way back to the hub). On by default; the
    // notifier's own tests turn them off to see the raw state.
    void setPageReactionsEnabled(bool enabled) { m_pageReactions = enabled; }

Q_SIGNALS:
    void stateChanged();
    void mediaStreamsChanged();
    void reportFinished(bool succeeded);
    // The way back to the hub, after the page's notice.
    void navigateToEntryRequested();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] const Clock &clock() const { return m_clock ? *m_clock : systemClock(); }
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }
    void setState(SpeakingPeerCallState next);
    template <typename F> void update(F &&change)
    {
        SpeakingPeerCallState next = m_state;
        change(next);
        setState(std::move(next));
    }
    void applyPageReactions(const SpeakingPeerCallState &previous, const SpeakingPeerCallState &next);

    QCoro::Task<void> loadLocalIdentity(QString fallbackLabel);
    QCoro::Task<bool> connectAndJoinAsHost(QString roomId);
    QCoro::Task<void> startMedia(QString displayName, SpeakingPeerSignalingRole role, QString roomId);
    QCoro::Task<void> restartCallMedia(QString roomId);
    void attachRemoteStreamListener();
    void detachRemoteStreamListener();
    void syncRemoteMediaState();
    void onMediaFailed(const platform::WebRtcMediaError &error);
    void updateRemoteMediaPolling(bool ready);
    void stopRemoteMediaPolling();
    QCoro::Task<void> applySpeakerphoneTarget();

    void attachSocket(const QString &roomId);
    void detachSocket();
    void onSocketEvent(const SpeakingPeerSocketEvent &event);
    void onSocketReconnected();
    QCoro::Task<void> lookForGuestBack(QString roomId);
    void enterGuestWait();
    void resetPartnerMedia(SpeakingPeerCallState &state);
    QCoro::Task<void> onGuestReturnedToRoom();
    QCoro::Task<void> onHostReturnedToRoom();
    void maybeRequestInitialTopic();
    QCoro::Task<void> resolveAndWatchExpiry(QString roomId);
    void scheduleExpiryWatch(const QDateTime &expiresAt);
    void expiryTick(const QDateTime &expiresAt);
    QCoro::Task<void> onSessionExpired();
    // Leaves the room and asks the page back to the hub, with that text when given.
    QCoro::Task<void> leaveRoom(std::optional<QString> feedbackKey);
    void endCall(const QString &messageKey);
    QCoro::Task<void> finalizeEndCall(QString messageKey);
    QCoro::Task<void> forgetHostedRoomThatEnded(QString messageKey);
    void armGuestConnectBound();
    void onGuestConnectBoundReached();
    QCoro::Task<void> stopMediaQuietly();
    QCoro::Task<void> stopOwnMediaForWait();

    ProviderContainer *m_container = nullptr;
    const Clock *m_clock = nullptr;
    TimerSource *m_timers = nullptr;
    SpeakerphoneSwitch m_speakerphone;
    bool m_pageReactions = true;
    bool m_reacting = false;

    SpeakingPeerCallState m_state;
    std::shared_ptr<SpeakingPeerSocketClient> m_socketClient;
    std::shared_ptr<SpeakingPeerCallMediaService> m_mediaService;
    std::unique_ptr<SpeakingPeerSessionWatch> m_roomEventSubscription;
    std::optional<QString> m_watchedSessionId;
    QMetaObject::Connection m_remoteStreamSubscription;
    std::optional<SpeakingPeerSignalingRole> m_role;
    std::optional<QString> m_fallbackDisplayName;
    TimerHandle m_expiryTimer;
    TimerHandle m_remoteMediaPollTimer;
    TimerHandle m_guestConnectBound;
    QSet<QString> m_watchedRemoteTrackIds;
    std::optional<bool> m_pendingSpeakerphoneTarget;
    bool m_isApplyingSpeakerphone = false;
    bool m_initialTopicRequested = false;
    bool m_ending = false;
    // "already-in-room" rejoins the host's room once per page; a second one only shows the notice.
    bool m_alreadyInRoomRejoined = false;
};

} // namespace vesk
