/*
 * Turns the room service's JSON answers into value structs and back. Each fromJson reads its
 * members in turn and lets the first bad one throw, so a caller gets a whole struct or none. The
 * two directions treat absent optionals differently from the peer connection: toJson writes them
 * as explicit null, while toRtcIceServers leaves their keys out. The helpers in the unnamed
 * namespace hold the rules for expiry, status and optional text that the structs share.
 */
#include "features/speaking_peer/data/api/speaking_room_models.h"

#include "shared/utils/iso_date_time.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk {

namespace {

// A value that is not a string skips the parser and ends in the same error as text that does not
// parse. A missing member is reported as null, so {} gives "Invalid expiresAt: null".
QDateTime readExpiry(const QJsonObject &json)
{
    const QJsonValue value = json.value(QStringLiteral("expiresAt"));
    const auto parsed = value.isString() ? parseIsoDateTime(value.toString()) : std::nullopt;
    if (!parsed)
        throw json::JsonError(QStringLiteral("Invalid expiresAt: ")
            + (value.isUndefined() ? QStringLiteral("null") : json::textOf(value)));
    return *parsed;
}

// The comparison covers type and exact text, so "Waiting" or the number 1 is refused just as a
// missing member is. Throwing on an unknown status keeps it from passing as the struct's default,
// waiting.
SpeakingRoomLifecycleStatus readStatus(const QJsonObject &json)
{
    const QJsonValue value = json.value(QStringLiteral("status"));
    if (value == QJsonValue(QStringLiteral("waiting")))
        return SpeakingRoomLifecycleStatus::waiting;
    if (value == QJsonValue(QStringLiteral("active")))
        return SpeakingRoomLifecycleStatus::active;
    throw json::JsonError(QStringLiteral("Invalid status: %1; supported values: waiting, active")
                              .arg(value.isUndefined() ? QStringLiteral("null") : json::textOf(value)));
}

// Null keeps the key in the object; an undefined QJsonValue would make QJsonObject drop it.
QJsonValue optionalText(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Tests presence, not content: an empty string that was set is still inserted.
void putIfSet(QVariantMap &map, const QString &key, const std::optional<QString> &value)
{
    if (value)
        map.insert(key, *value);
}

} // namespace

// Everything but active comes out as waiting, so a status added to the enum needs a case here and
// one in readStatus.
QString speakingRoomLifecycleStatusJson(SpeakingRoomLifecycleStatus status)
{
    return status == SpeakingRoomLifecycleStatus::active ? QStringLiteral("active") : QStringLiteral("waiting");
}

SpeakingRoomCreateResponse SpeakingRoomCreateResponse::fromJson(const QJsonObject &json)
{
    SpeakingRoomCreateResponse response;
    response.roomId = json::requireString(json, QStringLiteral("roomId"));
    response.hostToken = json::requireString(json, QStringLiteral("hostToken"));
    response.expiresAt = readExpiry(json);
    response.shortCode = json::readOptionalString(json, QStringLiteral("shortCode"));
    return response;
}

// The result carries hostToken as plain text, so the field's rule against logging holds for this
// object too.
QJsonObject SpeakingRoomCreateResponse::toJson() const
{
    return {{QStringLiteral("roomId"), roomId}, {QStringLiteral("hostToken"), hostToken},
        {QStringLiteral("expiresAt"), toUtcIsoString(expiresAt)},
        {QStringLiteral("shortCode"), optionalText(shortCode)}};
}

SpeakingRoomStatusResponse SpeakingRoomStatusResponse::fromJson(const QJsonObject &json)
{
    SpeakingRoomStatusResponse response;
    // Optional here, unlike in the create answer: a status without a room id is still accepted.
    response.roomId = json::readOptionalString(json, QStringLiteral("roomId"));
    response.status = readStatus(json);
    response.hasHost = json::readBool(json, QStringLiteral("hasHost"));
    response.hasGuest = json::readBool(json, QStringLiteral("hasGuest"));
    response.expiresAt = readExpiry(json);
    return response;
}

QJsonObject SpeakingRoomStatusResponse::toJson() const
{
    return {{QStringLiteral("roomId"), optionalText(roomId)},
        {QStringLiteral("status"), speakingRoomLifecycleStatusJson(status)}, {QStringLiteral("hasHost"), hasHost},
        {QStringLiteral("hasGuest"), hasGuest}, {QStringLiteral("expiresAt"), toUtcIsoString(expiresAt)}};
}

SpeakingRoomIceServerEntry SpeakingRoomIceServerEntry::fromJson(const QJsonObject &json)
{
    // The values fill the fields by position. The last three share one type, so swapping two of
    // them, here or in the struct, would compile and mix them up silently.
    return {json::requireString(json, QStringLiteral("urls")),
        json::readOptionalString(json, QStringLiteral("username")),
        json::readOptionalString(json, QStringLiteral("credential")),
        json::readOptionalString(json, QStringLiteral("credentialType"))};
}

QJsonObject SpeakingRoomIceServerEntry::toJson() const
{
    return {{QStringLiteral("urls"), urls}, {QStringLiteral("username"), optionalText(username)},
        {QStringLiteral("credential"), optionalText(credential)},
        {QStringLiteral("credentialType"), optionalText(credentialType)}};
}

SpeakingRoomIceServersResponse SpeakingRoomIceServersResponse::fromJson(const QJsonObject &json)
{
    // A missing member is undefined and so fails this test as well; an empty array passes it.
    if (!json.value(QStringLiteral("iceServers")).isArray())
        json::throwType(QStringLiteral("iceServers"), "a list");
    SpeakingRoomIceServersResponse response;
    response.iceServers = json::readList<SpeakingRoomIceServerEntry>(json, QStringLiteral("iceServers"));
    response.ttlSeconds = json::requireInt(json, QStringLiteral("ttlSeconds"));
    return response;
}

QJsonObject SpeakingRoomIceServersResponse::toJson() const
{
    return {{QStringLiteral("iceServers"), json::arrayOf(iceServers)}, {QStringLiteral("ttlSeconds"), ttlSeconds}};
}

// Gives one map per entry in the same order. An entry with urls and username but no credential
// becomes a map of exactly those two keys.
QList<SpeakingPeerIceServer> SpeakingRoomIceServersResponse::toRtcIceServers() const
{
    QList<SpeakingPeerIceServer> servers;
    for (const SpeakingRoomIceServerEntry &entry : iceServers) {
        SpeakingPeerIceServer server{{QStringLiteral("urls"), entry.urls}};
        putIfSet(server, QStringLiteral("username"), entry.username);
        putIfSet(server, QStringLiteral("credential"), entry.credential);
        putIfSet(server, QStringLiteral("credentialType"), entry.credentialType);
        servers.append(server);
    }
    return servers;
}

} // namespace vesk
