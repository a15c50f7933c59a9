#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace vesk {

// A WebRTC session description as the stack gives it: type "offer" or "answer", and the SDP.
struct SpeakingPeerWebRtcDescription {
    QString type;
    QString sdp;

    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SpeakingPeerWebRtcDescription &) const = default;
};

struct SpeakingPeerIceCandidate {
    QString candidate;
    std::optional<QString> sdpMid;
    std::optional<int> sdpMLineIndex;

    // {"candidate", "sdpMid", "sdpMLineIndex"}, absent values as null.
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const SpeakingPeerIceCandidate &) const = default;
};

// The speaking topic the server deals to a room; every text trimmed, the title never empty.
struct SpeakingPeerTopic {
    QString id;
    QString title;
    QString description;
    QStringList talkingPoints;

    // Nothing without a non-blank text "title". A present "id", "description" or "level" that is
    // not text throws json::JsonError; talking points keep their non-blank texts only.
    [[nodiscard]] static std::optional<SpeakingPeerTopic> fromJson(const QJsonObject &json);
    bool operator==(const SpeakingPeerTopic &) const = default;
};

// What the room socket tells: one type per server event (two events share the signalling error
// and the lobby's waiting event). Events without fields carry only their type.
struct SpeakingPeerParticipantJoinedEvent {
    QString participantId;
    QString displayName;
    bool operator==(const SpeakingPeerParticipantJoinedEvent &) const = default;
};
struct SpeakingPeerRoomEndedEvent {
    bool operator==(const SpeakingPeerRoomEndedEvent &) const = default;
};
struct SpeakingPeerPartnerLeftEvent {
    bool operator==(const SpeakingPeerPartnerLeftEvent &) const = default;
};
struct SpeakingPeerHostDisconnectedEvent {
    bool operator==(const SpeakingPeerHostDisconnectedEvent &) const = default;
};
struct SpeakingPeerHostReconnectedEvent {
    bool operator==(const SpeakingPeerHostReconnectedEvent &) const = default;
};
struct SpeakingPeerGuestDisconnectedEvent {
    bool operator==(const SpeakingPeerGuestDisconnectedEvent &) const = default;
};
struct SpeakingPeerGuestReconnectedEvent {
    bool operator==(const SpeakingPeerGuestReconnectedEvent &) const = default;
};
struct SpeakingPeerRoomNotFoundEvent {
    bool operator==(const SpeakingPeerRoomNotFoundEvent &) const = default;
};
struct SpeakingPeerRoomFullEvent {
    bool operator==(const SpeakingPeerRoomFullEvent &) const = default;
};
struct SpeakingPeerAlreadyInRoomEvent {
    bool operator==(const SpeakingPeerAlreadyInRoomEvent &) const = default;
};
struct SpeakingPeerServerShuttingDownEvent {
    bool operator==(const SpeakingPeerServerShuttingDownEvent &) const = default;
};
struct SpeakingPeerOfferReceivedEvent {
    SpeakingPeerWebRtcDescription description;
    bool operator==(const SpeakingPeerOfferReceivedEvent &) const = default;
};
struct SpeakingPeerAnswerReceivedEvent {
    SpeakingPeerWebRtcDescription description;
    bool operator==(const SpeakingPeerAnswerReceivedEvent &) const = default;
};
struct SpeakingPeerIceCandidateReceivedEvent {
    SpeakingPeerIceCandidate candidate;
    bool operator==(const SpeakingPeerIceCandidateReceivedEvent &) const = default;
};
struct SpeakingPeerSignalingErrorEvent {
    QString key; // speakingPeerSignalingUnauthorized or speakingPeerSignalingNoGuestReady
    bool operator==(const SpeakingPeerSignalingErrorEvent &) const = default;
};
struct SpeakingPeerTopicChangedEvent {
    SpeakingPeerTopic topic;
    bool operator==(const SpeakingPeerTopicChangedEvent &) const = default;
};
struct SpeakingPeerLobbyWaitingEvent {
    std::optional<int> queuePosition;
    bool operator==(const SpeakingPeerLobbyWaitingEvent &) const = default;
};
struct SpeakingPeerLobbyPartnerFoundEvent {
    QString roomId;
    std::optional<QString> partnerDisplayName;
    std::optional<QString> hostToken; // present: this learner hosts the matched room
    bool operator==(const SpeakingPeerLobbyPartnerFoundEvent &) const = default;
};
struct SpeakingPeerLobbyPartnerReportedEvent {
    bool operator==(const SpeakingPeerLobbyPartnerReportedEvent &) const = default;
};
struct SpeakingPeerLobbyAlreadySearchingEvent {
    bool operator==(const SpeakingPeerLobbyAlreadySearchingEvent &) const = default;
};
struct SpeakingPeerLobbyFullEvent {
    bool operator==(const SpeakingPeerLobbyFullEvent &) const = default;
};
struct SpeakingPeerLobbySearchCancelledEvent {
    bool operator==(const SpeakingPeerLobbySearchCancelledEvent &) const = default;
};

using SpeakingPeerSocketEvent = std::variant<SpeakingPeerParticipantJoinedEvent, SpeakingPeerRoomEndedEvent,
    SpeakingPeerPartnerLeftEvent, SpeakingPeerHostDisconnectedEvent, SpeakingPeerHostReconnectedEvent,
    SpeakingPeerGuestDisconnectedEvent, SpeakingPeerGuestReconnectedEvent, SpeakingPeerRoomNotFoundEvent,
    SpeakingPeerRoomFullEvent, SpeakingPeerAlreadyInRoomEvent, SpeakingPeerServerShuttingDownEvent,
    SpeakingPeerOfferReceivedEvent, SpeakingPeerAnswerReceivedEvent, SpeakingPeerIceCandidateReceivedEvent,
    SpeakingPeerSignalingErrorEvent, SpeakingPeerTopicChangedEvent, SpeakingPeerLobbyWaitingEvent,
    SpeakingPeerLobbyPartnerFoundEvent, SpeakingPeerLobbyPartnerReportedEvent, SpeakingPeerLobbyAlreadySearchingEvent,
    SpeakingPeerLobbyFullEvent, SpeakingPeerLobbySearchCancelledEvent>;

// The event's type name without its prefix ("ParticipantJoined"), for tests and diagnostics.
[[nodiscard]] QString speakingPeerSocketEventName(const SpeakingPeerSocketEvent &event);

} // namespace vesk

Q_DECLARE_METATYPE(vesk::SpeakingPeerSocketEvent)
