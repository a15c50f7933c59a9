#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <variant>

// The wire formats of Engine.IO v4 and Socket.IO v5, as pure functions: no sockets, no timers.
// Decoding never throws and never trusts a frame: whatever a peer sends either becomes a packet or a
// CodecError that says what was wrong with it.
namespace vesk::realtime {

// What was wrong with a frame.
struct CodecError {
    QString message;
    friend bool operator==(const CodecError &, const CodecError &) = default;
};

// A decoded value or the reason there is none.
template <typename T> class Decoded {
public:
    Decoded(T value)
        : m_state(std::move(value))
    {
    }
    Decoded(CodecError error)
        : m_state(std::move(error))
    {
    }

    [[nodiscard]] bool ok() const { return std::holds_alternative<T>(m_state); }
    [[nodiscard]] const T &value() const { return std::get<T>(m_state); }
    [[nodiscard]] QString error() const { return ok() ? QString() : std::get<CodecError>(m_state).message; }

private:
    std::variant<T, CodecError> m_state;
};

// ---- Engine.IO v4 ----

enum class EnginePacketType { Open = 0, Close = 1, Ping = 2, Pong = 3, Message = 4, Upgrade = 5, Noop = 6 };

struct EnginePacket {
    EnginePacketType type = EnginePacketType::Noop;
    QString data;
    friend bool operator==(const EnginePacket &, const EnginePacket &) = default;
};

// What the server says in its open packet.
struct EngineHandshake {
    QString sid;
    QStringList upgrades;
    int pingInterval = 0; // ms
    int pingTimeout = 0; // ms
    int maxPayload = 0; // bytes a polling request may carry
    friend bool operator==(const EngineHandshake &, const EngineHandshake &) = default;
};

// Polling bodies join their packets with the record separator, which no JSON text holds unescaped.
inline constexpr QChar enginePayloadSeparator = QChar(0x1e);

[[nodiscard]] QString encodeEnginePacket(const EnginePacket &packet);
// One text frame. Binary payloads ("b" followed by base64 on polling, binary WebSocket frames) are
// refused: nothing this app talks to sends them.
[[nodiscard]] Decoded<EnginePacket> decodeEnginePacket(QStringView frame);
[[nodiscard]] QString encodeEnginePayload(const QList<EnginePacket> &packets);
// A polling body; one bad packet refuses the whole body, since what follows it cannot be trusted.
[[nodiscard]] Decoded<QList<EnginePacket>> decodeEnginePayload(QStringView body);
[[nodiscard]] Decoded<EngineHandshake> decodeHandshake(QStringView openData);

// ---- Socket.IO v5 ----

enum class SocketPacketType {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6
};

struct SocketPacket {
    SocketPacketType type = SocketPacketType::Event;
    QString nsp = QStringLiteral("/");
    std::optional<qint64> id;
    // Undefined when the packet carries no data.
    QJsonValue data = QJsonValue(QJsonValue::Undefined);
    friend bool operator==(const SocketPacket &, const SocketPacket &) = default;
};

// The text form of a packet, or an error for a packet the protocol forbids (a binary type, a data
// value its type may not carry, a namespace without the leading "/").
[[nodiscard]] Decoded<QString> encodeSocketPacket(const SocketPacket &packet);
[[nodiscard]] Decoded<SocketPacket> decodeSocketPacket(QStringView frame);

// Builders for the packets a client sends.
[[nodiscard]] SocketPacket connectPacket(const QString &nsp, const QJsonObject &auth);
[[nodiscard]] SocketPacket disconnectPacket(const QString &nsp);
[[nodiscard]] SocketPacket eventPacket(const QString &nsp, const QString &event, const QJsonArray &arguments);

} // namespace vesk::realtime
