/*
 * Writes signalling values as JSON, reads a topic from JSON and names socket events. The topic
 * reader trims its texts and gives up early when there is no title.
 */
#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"

#include "shared/utils/json_values.h"

#include <array>

namespace vesk {

QJsonObject SpeakingPeerWebRtcDescription::toJson() const
{
    return {{QStringLiteral("type"), type}, {QStringLiteral("sdp"), sdp}};
}

QJsonObject SpeakingPeerIceCandidate::toJson() const
{
    return {{QStringLiteral("candidate"), candidate},
        {QStringLiteral("sdpMid"), sdpMid ? QJsonValue(*sdpMid) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("sdpMLineIndex"), sdpMLineIndex ? QJsonValue(*sdpMLineIndex) : QJsonValue(QJsonValue::Null)}};
}

std::optional<SpeakingPeerTopic> SpeakingPeerTopic::fromJson(const QJsonObject &json)
{
    const QString title = json::readString(json, QStringLiteral("title")).trimmed();
    // Returns before the other fields are read, so their kinds are not checked for a topic without
    // a title.
    if (title.isEmpty())
        return std::nullopt;
    SpeakingPeerTopic topic;
    topic.title = title;
    topic.id = json::readString(json, QStringLiteral("id")).trimmed();
    topic.description = json::readString(json, QStringLiteral("description")).trimmed();
    (void)json::readOptionalString(json, QStringLiteral("level")); // read for its kind only
    const QJsonValue points = json.value(QStringLiteral("talkingPoints"));
    // A missing or non-array value gives an empty array, hence no points. From [" Food ", 3, " "]
    // only "Food" is kept.
    for (const QJsonValue &point : points.toArray()) {
        const QString text = point.isString() ? point.toString().trimmed() : QString();
        if (!text.isEmpty())
            topic.talkingPoints.append(text);
    }
    return topic;
}

QString speakingPeerSocketEventName(const SpeakingPeerSocketEvent &event)
{
    // Looked up by variant index, so the order must match the alternatives of
    // SpeakingPeerSocketEvent: index 0 is "ParticipantJoined". Too many names fail to compile, but
    // a missing or swapped one does not, so change both lists together.
    static const std::array<const char *, std::variant_size_v<SpeakingPeerSocketEvent>> names{"ParticipantJoined",
        "RoomEnded", "PartnerLeft", "HostDisconnected", "HostReconnected", "GuestDisconnected", "GuestReconnected",
        "RoomNotFound", "RoomFull", "AlreadyInRoom", "ServerShuttingDown", "OfferReceived", "AnswerReceived",
        "IceCandidateReceived", "SignalingError", "TopicChanged", "LobbyWaiting", "LobbyPartnerFound",
        "LobbyPartnerReported", "LobbyAlreadySearching", "LobbyFull", "LobbySearchCancelled"};
    return QString::fromLatin1(names.at(event.index()));
}

} // namespace vesk
