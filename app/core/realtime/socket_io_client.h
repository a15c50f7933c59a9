#pragma once

#include "core/realtime/engine_io_connection.h"
#include "core/realtime/reconnection_backoff.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace vesk::realtime {

class SocketIoClient;

struct SocketIoOptions {
    // Tried in order: the first opens the session, a later one is an upgrade the server must offer.
    QStringList transports{QStringLiteral("polling"), QStringLiteral("websocket")};
    // A connection of its own instead of the one shared by every socket to the same server.
    bool forceNew = false;
    bool autoConnect = true;
    // Sent with every CONNECT of the namespace, reconnections included.
    QJsonObject auth;
    // When set, asked for the auth at every CONNECT instead (a token refreshed meanwhile goes with
    // the next one).
    std::function<QJsonObject()> authProvider;
    HttpHeaders extraHeaders;
    QString path = QStringLiteral("/socket.io/");
    ReconnectionPolicy reconnection;
    // How long one connection attempt may wait for the server's handshake.
    std::chrono::milliseconds connectTimeout{20000};
    // The most bytes taken in one packet, WebSocket message or polling body.
    qint64 maxPayload = 1000000;
    // Seams for tests: timers, the backoff's random numbers, the transports.
    TimerSource *timers = nullptr;
    std::function<double()> random;
    TransportFactory transportFactory;
};

// One Engine.IO connection shared by the sockets of its namespaces, and its reconnection: after a
// lost connection it tries again, forever, with the backoff of its policy, as long as one socket
// wants to be connected.
class SocketIoManager final : public QObject {
    Q_OBJECT

public:
    // The shared manager of the server for a socket on `nsp`, or a new one with forceNew.
    [[nodiscard]] static std::shared_ptr<SocketIoManager> forServer(
        const QUrl &serverUrl, const QString &nsp, const SocketIoOptions &options);
    ~SocketIoManager() override;

    void attach(SocketIoClient *socket);
    void detach(SocketIoClient *socket);
    void send(const SocketPacket &packet);
    [[nodiscard]] bool isOpen() const { return m_engine && m_engine->isOpen(); }
    [[nodiscard]] EngineIoConnection *engine() const { return m_engine; }

private:
    SocketIoManager(QUrl endpoint, const SocketIoOptions &options);
    [[nodiscard]] static std::shared_ptr<SocketIoManager> create(const QUrl &endpoint, const SocketIoOptions &options);
    void open();
    void onMessage(const QString &data);
    void onClosed(const QString &reason);
    void scheduleReconnect();
    void closeEngine();

    QUrl m_endpoint;
    SocketIoOptions m_options;
    TimerSource &m_timers;
    ReconnectionBackoff m_backoff;
    QList<QPointer<SocketIoClient>> m_sockets;
    QPointer<EngineIoConnection> m_engine;
    QString m_lastError;
    TimerHandle m_reconnectTimer;
    bool m_reconnectScheduled = false;
};

// A socket.io socket on one namespace (the URL's path; "/" when it has none). Signals report its
// life: connected, disconnected with socket.io's reason ("io server disconnect", "io client
// disconnect", "transport close", "transport error", "ping timeout", "parse error"), connectError
// (a refused CONNECT or a connection that could not be made) and every event the server sends.
// A server that disconnects the namespace is not asked again until connectToServer; one that refuses
// the CONNECT is asked again on the reconnection backoff, with the auth read anew.
class SocketIoClient final : public QObject {
    Q_OBJECT

public:
    SocketIoClient(const QUrl &url, SocketIoOptions options, QObject *parent = nullptr);
    ~SocketIoClient() override;

    void connectToServer();
    void disconnectFromServer();
    // Events emitted while not connected are sent once the namespace is connected.
    void emitEvent(const QString &event, const QJsonArray &arguments = {});

    [[nodiscard]] bool isConnected() const { return m_connected; }
    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] QString nsp() const { return m_nsp; }
    // The namespace's session id, given by the server on connect.
    [[nodiscard]] QString id() const { return m_id; }
    [[nodiscard]] SocketIoManager *manager() const { return m_manager.get(); }

Q_SIGNALS:
    void connected();
    void disconnected(const QString &reason);
    void connectError(const QString &message, const QJsonValue &data);
    void eventReceived(const QString &event, const QJsonArray &arguments);
    // A frame that broke the protocol; the connection is dropped and made again.
    void protocolError(const QString &message);

private:
    friend class SocketIoManager;
    void onEngineOpen();
    void onEngineClose(const QString &reason);
    void onConnectFailure(const QString &message);
    void onPacket(const SocketPacket &packet);
    void onProtocolError(const QString &message);
    void sendConnect();
    [[nodiscard]] QJsonObject currentAuth() const;

    QString m_nsp;
    SocketIoOptions m_options;
    std::shared_ptr<SocketIoManager> m_manager;
    bool m_active = false;
    bool m_connected = false;
    QString m_id;
    QList<SocketPacket> m_sendBuffer;
    // Paces the CONNECTs that follow a refusal.
    ReconnectionBackoff m_refusalBackoff;
    TimerHandle m_retryTimer;
};

} // namespace vesk::realtime
