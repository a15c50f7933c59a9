#pragma once

#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// Everything the call page shows of a call, replaced whole on every change.
struct SpeakingPeerCallState {
    Q_GADGET
    QML_VALUE_TYPE(speakingPeerCallState)
    Q_PROPERTY(bool isVideoEnabled MEMBER isVideoEnabled)
    Q_PROPERTY(bool isMicEnabled MEMBER isMicEnabled)
    Q_PROPERTY(bool isSpeakerOn MEMBER isSpeakerOn)
    Q_PROPERTY(bool useFrontCamera MEMBER useFrontCamera)
    Q_PROPERTY(bool isLoadingIdentity MEMBER isLoadingIdentity)
    Q_PROPERTY(bool isLoadingMedia MEMBER isLoadingMedia)
    Q_PROPERTY(bool isLocalStreamReady MEMBER isLocalStreamReady)
    Q_PROPERTY(bool isRemoteStreamReady MEMBER isRemoteStreamReady)
    Q_PROPERTY(int remoteMediaRevision MEMBER remoteMediaRevision)
    Q_PROPERTY(int remoteVideoTrackCount MEMBER remoteVideoTrackCount)
    Q_PROPERTY(int remoteAudioTrackCount MEMBER remoteAudioTrackCount)
    Q_PROPERTY(bool isRemoteVideoEnabled MEMBER isRemoteVideoEnabled)
    Q_PROPERTY(bool isRemoteMicEnabled MEMBER isRemoteMicEnabled)
    Q_PROPERTY(bool isWaitingForHostReconnect MEMBER isWaitingForHostReconnect)
    Q_PROPERTY(bool isWaitingForGuestReconnect MEMBER isWaitingForGuestReconnect)
    Q_PROPERTY(bool showExpiryWarning MEMBER showExpiryWarning)
    Q_PROPERTY(bool shouldNavigateToEntry MEMBER shouldNavigateToEntry)
    Q_PROPERTY(bool isMicrophoneUnavailable MEMBER isMicrophoneUnavailable)
    Q_PROPERTY(bool isCameraUnavailable MEMBER isCameraUnavailable)
    Q_PROPERTY(bool hasMediaFailed MEMBER hasMediaFailed)

public:
    bool isVideoEnabled = true;
    bool isMicEnabled = true;
    bool isSpeakerOn = true;
    bool useFrontCamera = true;
    bool isLoadingIdentity = true;
    std::optional<QString> localDisplayName;
    std::optional<QString> localInitials;
    QString partnerDisplayNameKey = QStringLiteral("speakingPeerMockParticipantName");
    std::optional<QString> sessionCode;
    std::optional<QString> sessionId;
    bool shouldNavigateToEntry = false;
    std::optional<QString> feedbackMessageKey;
    bool isLoadingMedia = false;
    bool isLocalStreamReady = false;
    bool isRemoteStreamReady = false;
    int remoteMediaRevision = 0;
    int remoteVideoTrackCount = 0;
    int remoteAudioTrackCount = 0;
    bool isRemoteVideoEnabled = true;
    bool isRemoteMicEnabled = true;
    bool isWaitingForHostReconnect = false;
    bool isWaitingForGuestReconnect = false;
    std::optional<QDateTime> expiresAt;
    bool showExpiryWarning = false;
    std::optional<QString> infoMessageKey;
    std::optional<SpeakingPeerTopic> topic;
    // The last media start found no microphone or no camera, or one broke down during the call:
    // its switch stays off and the page says so.
    bool isMicrophoneUnavailable = false;
    bool isCameraUnavailable = false;
    // The last media start failed, or the call's own media broke down: the page says so instead
    // of waiting for a connection that will not come.
    bool hasMediaFailed = false;
    // The host's guest as the room last named it ("guest-joined"): the guest in the room now,
    // shown in place of the name the call was opened with. None until a guest joins.
    std::optional<QString> partnerDisplayName;

    bool operator==(const SpeakingPeerCallState &) const = default;
    // "SpeakingPeerCallState(isVideoEnabled: true, isMicEnabled: true, ...)", every field in order.
    [[nodiscard]] QString toString() const;
};

[[nodiscard]] size_t qHash(const SpeakingPeerCallState &state, size_t seed = 0);

// What the call page does on a change of the call state, in this order: a success notice when
// a partner who had dropped is back, an info notice for a new notice key, the way back to the hub
// with the ending's notice. Keys name the texts; an empty key shows nothing.
struct SpeakingPeerCallPageReaction {
    std::optional<QString> successKey;
    std::optional<QString> infoKey;
    bool clearIntent = false;
    bool navigateToEntry = false;
    bool operator==(const SpeakingPeerCallPageReaction &) const = default;
};

[[nodiscard]] QList<SpeakingPeerCallPageReaction> speakingPeerCallPageReactions(
    const SpeakingPeerCallState &previous, const SpeakingPeerCallState &next);
// The text id of a call message key, or nothing for a key the page does not show (such as
// "speakingPeerAuthRequired").
[[nodiscard]] std::optional<QString> speakingPeerCallMessageTextId(const std::optional<QString> &key);

} // namespace vesk
