/*
 * Turns packets into text frames and back in two layers. The Engine.IO functions handle the outer
 * layer, where a type digit is followed by raw data and several packets may share one polling
 * body. The Socket.IO functions handle the text that travels as the data of an Engine.IO Message
 * packet. Encoding and decoding of Socket.IO packets pass through the same payload rules in
 * dataProblem, so a packet refused in one direction for its data is refused in the other. Nothing
 * is kept between calls, and failures come back as values of Decoded.
 */
#include "core/realtime/socket_io_codec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <array>
#include <cmath>

namespace vesk::realtime {

namespace {

// Integers above this lose precision in the peer's JavaScript numbers.
constexpr qint64 maxSafeInteger = (qint64(1) << 53) - 1;

// Event names the protocol keeps for the socket's own life cycle; a peer may not send them.
constexpr std::array<QStringView, 6> reservedEvents{
    u"connect", u"connect_error", u"disconnect", u"disconnecting", u"newListener", u"removeListener"};

// CodecError converts implicitly to Decoded of whatever type the caller returns, so this one
// helper serves every decoder and encoder here.
CodecError fail(const QString &message)
{
    return CodecError{message};
}

// Any JSON value, scalars included: Qt's document parser reads only objects and arrays, so the text
// is read as the single element of an array.
std::optional<QJsonValue> parseJsonValue(QStringView text)
{
    QJsonParseError error{};
    const QByteArray wrapped = '[' + text.toUtf8() + ']';
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    // The size check refuses text that holds several values, such as 1,2, and empty text, both of
    // which still parse as a valid array once wrapped.
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1) {
        return std::nullopt;
    }
    return document.array().first();
}

// Counterpart of parseJsonValue: a scalar is written as a one-element array and the brackets are
// cut off, so [5] becomes 5. An Undefined value would come out as null, so callers must test for
// it first.
QString jsonText(const QJsonValue &value)
{
    if (value.isObject()) {
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    if (value.isArray()) {
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    }
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// An event's first element is a number or a string outside reservedEvents: ["message",1] passes,
// while [] and ["connect"] do not.
bool isEventArray(const QJsonValue &value)
{
    if (!value.isArray() || value.toArray().isEmpty()) {
        return false;
    }
    const QJsonValue first = value.toArray().first();
    if (first.isDouble()) {
        return true;
    }
    if (!first.isString()) {
        return false;
    }
    const QString name = first.toString();
    return std::none_of(
        reservedEvents.begin(), reservedEvents.end(), [&name](QStringView reserved) { return name == reserved; });
}

// Whether a packet of `type` may carry `data` (Undefined: no data at all).
std::optional<QString> payloadProblem(SocketPacketType type, const QJsonValue &data)
{
    const bool absent = data.isUndefined();
    switch (type) {
    case SocketPacketType::Connect:
        return absent || data.isObject() ? std::nullopt
                                         : std::optional(QStringLiteral("a CONNECT packet carries an object"));
    case SocketPacketType::Disconnect:
        return absent ? std::nullopt : std::optional(QStringLiteral("a DISCONNECT packet carries no data"));
    case SocketPacketType::ConnectError:
        return absent || data.isObject() || data.isString()
            ? std::nullopt
            : std::optional(QStringLiteral("a CONNECT_ERROR packet carries an object or a text"));
    case SocketPacketType::Event:
        return isEventArray(data)
            ? std::nullopt
            : std::optional(QStringLiteral("an EVENT packet carries an array that starts with a non-reserved name"));
    case SocketPacketType::Ack:
        return data.isArray() ? std::nullopt : std::optional(QStringLiteral("an ACK packet carries an array"));
    case SocketPacketType::BinaryEvent:
    case SocketPacketType::BinaryAck:
        return QStringLiteral("binary attachments are not supported");
    }
    // Reached only when the type holds a number outside the named enumerators.
    return QStringLiteral("unknown packet type");
}

// Events and acknowledgements always carry their array; the other types may come without data.
std::optional<QString> dataProblem(const SocketPacket &packet)
{
    const bool needsData = packet.type == SocketPacketType::Event || packet.type == SocketPacketType::Ack
        || packet.type == SocketPacketType::BinaryEvent || packet.type == SocketPacketType::BinaryAck;
    // An event or acknowledgement without data goes on to payloadProblem, which refuses it because
    // Undefined is not an array.
    if (packet.data.isUndefined() && !needsData) {
        return std::nullopt;
    }
    return payloadProblem(packet.type, packet.data);
}

} // namespace

// The type's enum value is its wire digit, so a Message with data 2["hi"] becomes 42["hi"].
QString encodeEnginePacket(const EnginePacket &packet)
{
    return QString::number(static_cast<int>(packet.type)) + packet.data;
}

Decoded<EnginePacket> decodeEnginePacket(QStringView frame)
{
    if (frame.isEmpty()) {
        return fail(QStringLiteral("empty Engine.IO packet"));
    }
    const QChar type = frame.front();
    if (type == u'b') {
        return fail(QStringLiteral("binary Engine.IO payloads are not supported"));
    }
    // This range check must come before the cast below, which relies on the digit matching an
    // enumerator.
    if (type < u'0' || type > u'6') {
        return fail(QStringLiteral("unknown Engine.IO packet type \"%1\"").arg(type));
    }
    return EnginePacket{static_cast<EnginePacketType>(type.unicode() - u'0'), frame.mid(1).toString()};
}

// Data is joined without escaping, so no packet may hold a raw separator; the receiver would split
// it there.
QString encodeEnginePayload(const QList<EnginePacket> &packets)
{
    QStringList parts;
    parts.reserve(packets.size());
    for (const EnginePacket &packet : packets) {
        parts.append(encodeEnginePacket(packet));
    }
    return parts.join(enginePayloadSeparator);
}

Decoded<QList<EnginePacket>> decodeEnginePayload(QStringView body)
{
    QList<EnginePacket> packets;
    // Splitting keeps empty parts, so an empty body or a trailing separator yields an empty packet
    // and is refused.
    for (QStringView part : body.split(enginePayloadSeparator)) {
        Decoded<EnginePacket> packet = decodeEnginePacket(part);
        if (!packet.ok()) {
            return fail(packet.error());
        }
        packets.append(packet.value());
    }
    return packets;
}

Decoded<EngineHandshake> decodeHandshake(QStringView openData)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(openData.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return fail(QStringLiteral("the Engine.IO open packet holds no JSON object"));
    }
    const QJsonObject object = document.object();
    EngineHandshake handshake;
    // A missing or non-string sid reads as an empty string, so the one check below covers those
    // cases too.
    handshake.sid = object.value(QStringLiteral("sid")).toString();
    if (handshake.sid.isEmpty()) {
        return fail(QStringLiteral("the Engine.IO open packet has no session id"));
    }
    // Gives 0 for anything but a whole number from 1 to 3600000: 25000 is kept, while 0.5, the
    // string "25000" and a missing key give 0. The upper bound also keeps the cast within int.
    const auto positive = [&object](const char *key) -> int {
        const QJsonValue value = object.value(QLatin1String(key));
        const double number = value.toDouble(-1);
        return value.isDouble() && number >= 1 && number <= 3600000 && std::floor(number) == number
            ? static_cast<int>(number)
            : 0;
    };
    handshake.pingInterval = positive("pingInterval");
    handshake.pingTimeout = positive("pingTimeout");
    if (handshake.pingInterval == 0 || handshake.pingTimeout == 0) {
        return fail(QStringLiteral("the Engine.IO open packet has no valid ping interval and time-out"));
    }
    // Older servers leave the limit out; theirs is the protocol's default.
    const QJsonValue maxPayload = object.value(QStringLiteral("maxPayload"));
    // Only an absent key gets the default. A null, a string or a fraction such as 1.5 reads as 0
    // and is refused below.
    handshake.maxPayload = maxPayload.isUndefined() ? 1000000 : maxPayload.toInt(0);
    if (handshake.maxPayload <= 0) {
        return fail(QStringLiteral("the Engine.IO open packet has an invalid maxPayload"));
    }
    const QJsonValue upgrades = object.value(QStringLiteral("upgrades"));
    if (!upgrades.isUndefined() && !upgrades.isArray()) {
        return fail(QStringLiteral("the Engine.IO open packet's upgrades are not a list"));
    }
    // Entries that are not strings are skipped without failing the handshake; an absent list
    // leaves upgrades empty.
    for (const QJsonValue &upgrade : upgrades.toArray()) {
        if (upgrade.isString()) {
            handshake.upgrades.append(upgrade.toString());
        }
    }
    return handshake;
}

// Writes type, namespace, id and JSON in that order: an Event on /chat with id 7 and data ["hi"]
// becomes 2/chat,7["hi"].
Decoded<QString> encodeSocketPacket(const SocketPacket &packet)
{
    if (const auto problem = dataProblem(packet)) {
        return fail(QStringLiteral("cannot encode: %1").arg(*problem));
    }
    // The decoder ends the namespace at the first comma, so a comma inside it would cut it short.
    if (!packet.nsp.startsWith(u'/') || packet.nsp.contains(u',')) {
        return fail(QStringLiteral("cannot encode: the namespace \"%1\" must start with \"/\" and hold no comma")
                        .arg(packet.nsp));
    }
    if (packet.id && (*packet.id < 0 || *packet.id > maxSafeInteger)) {
        return fail(QStringLiteral("cannot encode: the acknowledgement id is out of range"));
    }
    QString text = QString::number(static_cast<int>(packet.type));
    // The root namespace is left out; the decoder restores it from SocketPacket's default.
    if (packet.nsp != u"/") {
        text += packet.nsp + u',';
    }
    if (packet.id) {
        text += QString::number(*packet.id);
    }
    if (!packet.data.isUndefined()) {
        text += jsonText(packet.data);
    }
    return text;
}

Decoded<SocketPacket> decodeSocketPacket(QStringView frame)
{
    if (frame.isEmpty()) {
        return fail(QStringLiteral("empty Socket.IO packet"));
    }
    const QChar typeChar = frame.front();
    if (typeChar < u'0' || typeChar > u'6') {
        return fail(QStringLiteral("unknown Socket.IO packet type \"%1\"").arg(typeChar));
    }
    SocketPacket packet;
    packet.type = static_cast<SocketPacketType>(typeChar.unicode() - u'0');
    if (packet.type == SocketPacketType::BinaryEvent || packet.type == SocketPacketType::BinaryAck) {
        return fail(QStringLiteral("binary attachments are not supported"));
    }
    // Index of the next unread character. In 2/chat,7["hi"] the namespace spans 1 to 5, the comma
    // at 6 moves it to 7, the id moves it to 8, and the rest is JSON.
    qsizetype at = 1;
    if (at < frame.size() && frame[at] == u'/') {
        const qsizetype comma = frame.indexOf(u',', at);
        // Without a comma the namespace runs to the end of the frame, so 1/chat has neither id nor
        // data.
        const qsizetype end = comma < 0 ? frame.size() : comma;
        packet.nsp = frame.mid(at, end - at).toString();
        at = comma < 0 ? end : comma + 1;
    }
    const qsizetype idStart = at;
    // isDigit also accepts digits of other scripts, hence the ASCII limit. Leading digits are
    // taken as the id, never as numeric data.
    while (at < frame.size() && frame[at].isDigit() && frame[at].unicode() < 128) {
        ++at;
    }
    if (at > idStart) {
        bool ok = false;
        const qint64 id = frame.mid(idStart, at - idStart).toLongLong(&ok);
        // toLongLong reports failure on overflow; the second test catches ids that fit 64 bits but
        // exceed maxSafeInteger.
        if (!ok || id > maxSafeInteger) {
            return fail(QStringLiteral("the Socket.IO acknowledgement id is out of range"));
        }
        packet.id = id;
    }
    // With nothing left the data stays Undefined; parseJsonValue would reject the empty text.
    if (at < frame.size()) {
        const std::optional<QJsonValue> data = parseJsonValue(frame.mid(at));
        if (!data) {
            return fail(QStringLiteral("the Socket.IO packet's data is not JSON"));
        }
        packet.data = *data;
    }
    // Valid JSON may still be wrong for its type: 2{} parses but is refused, since an event needs
    // an array.
    if (const auto problem = dataProblem(packet)) {
        return fail(QStringLiteral("invalid Socket.IO payload: %1").arg(*problem));
    }
    return packet;
}

// An empty auth is sent as no data at all, so the root namespace's frame is 0 and not 0{}.
SocketPacket connectPacket(const QString &nsp, const QJsonObject &auth)
{
    return SocketPacket{SocketPacketType::Connect, nsp, std::nullopt,
        auth.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(auth)};
}

SocketPacket disconnectPacket(const QString &nsp)
{
    return SocketPacket{SocketPacketType::Disconnect, nsp, std::nullopt, QJsonValue(QJsonValue::Undefined)};
}

// The name and arguments form one flat array: "hi" with [1,2] gives ["hi",1,2]. A reserved name is
// not caught here but when encodeSocketPacket checks the packet.
SocketPacket eventPacket(const QString &nsp, const QString &event, const QJsonArray &arguments)
{
    QJsonArray data{event};
    for (const QJsonValue &argument : arguments) {
        data.append(argument);
    }
    return SocketPacket{SocketPacketType::Event, nsp, std::nullopt, data};
}

} // namespace vesk::realtime
