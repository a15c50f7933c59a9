/*
 * Turns the JSON of the speaking room's socket events into typed events and builds the JSON of the
 * events the app sends. On the way in, mapServerEvent lets only JSON objects through, mapObject
 * picks the event by its name, and a reader takes the fields out where the event carries them. A
 * reader answers with nothing when a needed field is missing, while a JsonError from a json helper
 * travels up to mapServerEvent, which drops the event. The payload builders at the end stand apart
 * from that path and only place values under the keys of the protocol.
 */
#include "features/speaking_peer/data/socket/speaking_room_socket_mapper.h"

#include "features/speaking_peer/utils/speaking_peer_log.h"
#include "shared/utils/json_values.h"

namespace vesk {

namespace {

// The event carries this id instead of a text; QT_TRID_NOOP marks the id for Qt's translation
// tools and leaves the string as it is.
const QString signalingUnauthorized = QString::fromLatin1(QT_TRID_NOOP("speakingPeerSignalingUnauthorized"));
// No text of its own: the call retries its offer on it.
const QString signalingNoGuestReady = QStringLiteral("speakingPeerSignalingNoGuestReady");

// A present member of a key holding a value; null counts as absent.
std::optional<QJsonValue> valueOf(const QJsonObject &object, const QString &key)
{
    return json::present(object, key);
}

// Accepts two shapes: the description nested under the key, as in {"offer": {"type": "offer",
// "sdp": "..."}}, or its members straight in the payload, as in {"type": "offer", "sdp": "..."}.
std::optional<SpeakingPeerWebRtcDescription> readDescription(const QJsonObject &payload, const QString &key)
{
    // The payload itself stands in only when the key is absent or null. A key holding, say, a
    // string is taken as found and fails the object check below, even if "type" and "sdp" lie
    // beside it.
    const QJsonValue value = valueOf(payload, key).value_or(QJsonValue(payload));
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue type = object.value(QStringLiteral("type"));
    const QJsonValue sdp = object.value(QStringLiteral("sdp"));
    // Both members must be non-empty strings. The kinds are tested by hand here, so a wrong one
    // gives nothing instead of a JsonError.
    if (!type.isString() || type.toString().isEmpty() || !sdp.isString() || sdp.toString().isEmpty())
        return std::nullopt;
    return SpeakingPeerWebRtcDescription{type.toString(), sdp.toString()};
}

std::optional<SpeakingPeerIceCandidate> readCandidate(const QJsonObject &payload)
{
    // The key "candidate" has two uses: in the nested shape it holds an object that has a
    // "candidate" string of its own, in the flat shape it holds that string directly. Only an
    // object here switches the reading to the inner level, and sdpMid and sdpMLineIndex are then
    // read from that same level.
    const QJsonValue nested = payload.value(QStringLiteral("candidate"));
    const QJsonObject object = nested.isObject() ? nested.toObject() : payload;
    const QJsonValue candidate = object.value(QStringLiteral("candidate"));
    // An empty string, with which WebRTC marks the end of the candidates, gives no event either.
    if (!candidate.isString() || candidate.toString().isEmpty())
        return std::nullopt;
    return SpeakingPeerIceCandidate{candidate.toString(), json::readOptionalString(object, QStringLiteral("sdpMid")),
        json::truncatedInt(object.value(QStringLiteral("sdpMLineIndex")))};
}

std::optional<int> readQueuePosition(const QJsonObject &payload)
{
    // "count" goes before "queuePosition": with {"count": 3, "queuePosition": 5} the position is
    // 3.
    const auto value = json::firstPresent(payload, {QStringLiteral("count"), QStringLiteral("queuePosition")});
    return value ? json::truncatedInt(*value) : std::nullopt;
}

// Makes blank text the same as no text, so an event's optional holds either something to show or
// nothing: " Ann " gives "Ann", "   " gives nothing.
std::optional<QString> trimmedOrAbsent(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

// Only the room id is required, and a blank one drops the event. A blank name or host token is
// just left out of the event.
std::optional<SpeakingPeerSocketEvent> readPartnerFound(const QJsonObject &payload)
{
    const QString roomId = json::readString(payload, QStringLiteral("roomId")).trimmed();
    if (roomId.isEmpty())
        return std::nullopt;
    // The key is chosen by presence, not by content: {"displayName": "", "partnerDisplayName":
    // "Ann"} reads the empty displayName and ends without a name, while a null displayName lets
    // partnerDisplayName through.
    const QString nameKey = valueOf(payload, QStringLiteral("displayName")) ? QStringLiteral("displayName")
                                                                            : QStringLiteral("partnerDisplayName");
    return SpeakingPeerLobbyPartnerFoundEvent{roomId, trimmedOrAbsent(json::readOptionalString(payload, nameKey)),
        trimmedOrAbsent(json::readOptionalString(payload, QStringLiteral("hostToken")))};
}

std::optional<SpeakingPeerSocketEvent> readGuestJoined(const QJsonObject &payload)
{
    const auto displayName = json::readOptionalString(payload, QStringLiteral("displayName"));
    if (!displayName || displayName->trimmed().isEmpty())
        return std::nullopt;
    // Without an id the name serves as one, in its untrimmed form: " Ann " alone gives the id "
    // Ann " and the name "Ann".
    const auto participantId = json::readOptionalString(payload, QStringLiteral("participantId"));
    return SpeakingPeerParticipantJoinedEvent{participantId.value_or(*displayName), displayName->trimmed()};
}

// Names are compared exactly, letter case included. A JsonError from a helper is not caught here
// but left to mapServerEvent.
std::optional<SpeakingPeerSocketEvent> mapObject(const QString &name, const QJsonObject &payload)
{
    if (name == QLatin1String("guest-joined"))
        return readGuestJoined(payload);
    // The reason is not passed on, but its kind still counts: a reason that is a number, for
    // example, makes the read throw, and the event is dropped.
    if (name == QLatin1String("room-ended") || name == QLatin1String("partner-left")) {
        (void)json::readOptionalString(payload, QStringLiteral("reason")); // read for its kind only
        if (name == QLatin1String("room-ended"))
            return SpeakingPeerRoomEndedEvent{};
        return SpeakingPeerPartnerLeftEvent{};
    }
    if (name == QLatin1String("host-disconnected"))
        return SpeakingPeerHostDisconnectedEvent{};
    if (name == QLatin1String("host-reconnected"))
        return SpeakingPeerHostReconnectedEvent{};
    if (name == QLatin1String("guest-disconnected"))
        return SpeakingPeerGuestDisconnectedEvent{};
    if (name == QLatin1String("guest-reconnected"))
        return SpeakingPeerGuestReconnectedEvent{};
    if (name == QLatin1String("room-not-found"))
        return SpeakingPeerRoomNotFoundEvent{};
    if (name == QLatin1String("room-full"))
        return SpeakingPeerRoomFullEvent{};
    if (name == QLatin1String("already-in-room"))
        return SpeakingPeerAlreadyInRoomEvent{};
    if (name == QLatin1String("server-shutting-down"))
        return SpeakingPeerServerShuttingDownEvent{};
    if (name == QLatin1String("offer") || name == QLatin1String("answer")) {
        // The event's name doubles as the payload key, so an "offer" event is searched for its
        // description under "offer" and an "answer" event under "answer".
        const auto description = readDescription(payload, name);
        if (!description)
            return std::nullopt;
        if (name == QLatin1String("offer"))
            return SpeakingPeerOfferReceivedEvent{*description};
        return SpeakingPeerAnswerReceivedEvent{*description};
    }
    if (name == QLatin1String("ice-candidate")) {
        const auto candidate = readCandidate(payload);
        return candidate ? std::optional<SpeakingPeerSocketEvent>(SpeakingPeerIceCandidateReceivedEvent{*candidate})
                         : std::nullopt;
    }
    // This and "no-guest-ready" share one event type and differ only in the key it carries.
    // Nothing from the payload goes into it.
    if (name == QLatin1String("unauthorized"))
        return SpeakingPeerSignalingErrorEvent{signalingUnauthorized};
    if (name == QLatin1String("no-guest-ready"))
        return SpeakingPeerSignalingErrorEvent{signalingNoGuestReady};
    if (name == QLatin1String("topic-changed")) {
        const QJsonValue nested = payload.value(QStringLiteral("topic"));
        const auto topic = SpeakingPeerTopic::fromJson(nested.isObject() ? nested.toObject() : payload);
        return topic ? std::optional<SpeakingPeerSocketEvent>(SpeakingPeerTopicChangedEvent{*topic}) : std::nullopt;
    }
    // Both names give the same event. A missing position does not drop it: the event then goes out
    // with an empty position.
    if (name == QLatin1String("waiting") || name == QLatin1String("waiting-count"))
        return SpeakingPeerLobbyWaitingEvent{readQueuePosition(payload)};
    if (name == QLatin1String("partner-found"))
        return readPartnerFound(payload);
    if (name == QLatin1String("partner-reported"))
        return SpeakingPeerLobbyPartnerReportedEvent{};
    if (name == QLatin1String("already-searching"))
        return SpeakingPeerLobbyAlreadySearchingEvent{};
    if (name == QLatin1String("lobby-full"))
        return SpeakingPeerLobbyFullEvent{};
    if (name == QLatin1String("search-cancelled"))
        return SpeakingPeerLobbySearchCancelledEvent{};
    return std::nullopt;
}

} // namespace

// Each name here has a branch in mapObject and each branch has its name here. Keep the two in
// step, since a name without a branch maps to nothing.
const QStringList SpeakingRoomSocketMapper::serverEventNames{QStringLiteral("guest-joined"),
    QStringLiteral("room-ended"), QStringLiteral("partner-left"), QStringLiteral("host-disconnected"),
    QStringLiteral("host-reconnected"), QStringLiteral("guest-disconnected"), QStringLiteral("guest-reconnected"),
    QStringLiteral("room-not-found"), QStringLiteral("room-full"), QStringLiteral("already-in-room"),
    QStringLiteral("server-shutting-down"), QStringLiteral("offer"), QStringLiteral("answer"),
    QStringLiteral("ice-candidate"), QStringLiteral("unauthorized"), QStringLiteral("no-guest-ready"),
    QStringLiteral("topic-changed"), QStringLiteral("waiting"), QStringLiteral("waiting-count"),
    QStringLiteral("partner-found"), QStringLiteral("partner-reported"), QStringLiteral("already-searching"),
    QStringLiteral("lobby-full"), QStringLiteral("search-cancelled")};

std::optional<SpeakingPeerSocketEvent> SpeakingRoomSocketMapper::mapServerEvent(
    const QString &name, const QJsonValue &payload)
{
    // An event sent without arguments arrives from the transport as undefined, so it ends here
    // too.
    if (!payload.isObject())
        return std::nullopt;
    // A member of the wrong kind costs only this one event: it is logged and dropped, and the
    // error does not reach the code that delivered the event.
    try {
        return mapObject(name, payload.toObject());
    } catch (const json::JsonError &error) {
        qCDebug(lcSpeakingPeerSocket).noquote() << "dropped" << name << "event:" << error.detail();
        return std::nullopt;
    }
}

QJsonObject SpeakingRoomSocketMapper::joinRoomPayload(
    const QString &roomId, const QString &displayName, const std::optional<QString> &hostToken)
{
    QJsonObject payload{{QStringLiteral("roomId"), roomId}, {QStringLiteral("displayName"), displayName}};
    // Without a token the key is left out altogether rather than sent as null.
    if (hostToken)
        payload.insert(QStringLiteral("hostToken"), *hostToken);
    return payload;
}

QJsonObject SpeakingRoomSocketMapper::offerPayload(
    const SpeakingPeerWebRtcDescription &description, const QString &roomId)
{
    // The description is nested under the event's own name, the shape readDescription looks for
    // first; answerPayload does the same with "answer".
    return {{QStringLiteral("roomId"), roomId}, {QStringLiteral("offer"), description.toJson()}};
}

QJsonObject SpeakingRoomSocketMapper::answerPayload(
    const SpeakingPeerWebRtcDescription &description, const QString &roomId)
{
    return {{QStringLiteral("roomId"), roomId}, {QStringLiteral("answer"), description.toJson()}};
}

QJsonObject SpeakingRoomSocketMapper::iceCandidatePayload(
    const SpeakingPeerIceCandidate &candidate, const QString &roomId)
{
    // The candidate object goes under "candidate", which is the nested shape readCandidate
    // accepts.
    return {{QStringLiteral("roomId"), roomId}, {QStringLiteral("candidate"), candidate.toJson()}};
}

QJsonObject SpeakingRoomSocketMapper::shuffleTopicPayload(const QString &roomId)
{
    return {{QStringLiteral("roomId"), roomId}};
}

QJsonObject SpeakingRoomSocketMapper::findPartnerPayload(const QString &displayName)
{
    // The level is the same for every search; the caller has no say in it.
    return {{QStringLiteral("displayName"), displayName}, {QStringLiteral("level"), QStringLiteral("B1")}};
}

QJsonObject SpeakingRoomSocketMapper::reportPartnerPayload(const QString &reason, const QString &roomId)
{
    return {{QStringLiteral("roomId"), roomId}, {QStringLiteral("reason"), reason}};
}

} // namespace vesk
