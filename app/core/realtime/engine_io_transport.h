#pragma once

#include "core/network/transport/http_types.h"
#include "core/realtime/socket_io_codec.h"

#include <QObject>
#include <QUrl>

namespace vesk::realtime {

// Where and how one Engine.IO transport connects.
struct TransportSettings {
    QUrl endpoint; // http(s)://host:port/socket.io/ ; the transport adds its query
    QString sid; // empty for a new session
    HttpHeaders extraHeaders;
    // How long a poll may stay open without an answer (the server answers within its ping interval).
    int pollTimeoutMs = 60000;
    // The most bytes one incoming packet, WebSocket message or polling body may hold.
    qint64 maxPayload = 1000000;
};

// How much a transport hands on in one turn of the event loop: a flood of small packets must not
// keep the loop from its timers and repaints.
inline constexpr int enginePacketsPerTurn = 256;

// One way of carrying Engine.IO packets (WebSocket or HTTP long-polling). Every failure ends in
// errorOccurred (a lost or refused connection) or protocolError (input that breaks the protocol or
// its size limits) and then closed; after closed the transport sends and receives nothing.
class EngineIoTransport : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual QString name() const = 0;
    virtual void open() = 0;
    virtual void send(const QList<EnginePacket> &packets) = 0;
    virtual void close() = 0;
    // Polling: stop polling once the request in flight is answered and every write has gone, then
    // call `done` (the step before an upgrade). WebSocket: `done` at once.
    virtual void pause(std::function<void()> done) = 0;
    // The session id of the handshake; polling sends it with every later request.
    virtual void setSid(const QString &sid) = 0;
    // The size limit the handshake settled on; until then the settings' own.
    virtual void setMaxPayload(qint64 bytes) { Q_UNUSED(bytes) }

Q_SIGNALS:
    void opened();
    void packetReceived(const vesk::realtime::EnginePacket &packet);
    void errorOccurred(const QString &message);
    void protocolError(const QString &message);
    void closed();
};

} // namespace vesk::realtime
