#include "core/realtime/socket_io_client.h"

#include <QDebug>
#include <QHash>

namespace vesk::realtime {

namespace {

QString serverKey(const QUrl &endpoint)
{
    return endpoint.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

// Managers shared by sockets to the same server; each lives while one of its sockets does.
QHash<QString, std::weak_ptr<SocketIoManager>> &sharedManagers()
{
    static QHash<QString, std::weak_ptr<SocketIoManager>> managers;
    return managers;
}

QUrl endpointOf(const QUrl &url, const QString &path)
{
    QUrl endpoint = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    endpoint.setPath(path.endsWith(u'/') ? path : path + u'/');
    return endpoint;
}

} // namespace

// ---- SocketIoManager ----

std::shared_ptr<SocketIoManager> SocketIoManager::forServer(
    const QUrl &serverUrl, const QString &nsp, const SocketIoOptions &options)
{
    const QUrl endpoint = endpointOf(serverUrl, options.path);
    const QString key = serverKey(endpoint);
    if (!options.forceNew) {
        auto shared = sharedManagers().value(key).lock();
        // A second socket on the same namespace gets a connection of its own: the server tells
        // sockets apart by namespace only.
        const bool taken = shared
            && std::any_of(shared->m_sockets.begin(), shared->m_sockets.end(),
                [&nsp](const auto &socket) { return socket && socket->nsp() == nsp; });
        if (shared && !taken) {
            return shared;
        }
        if (taken) {
            return create(endpoint, options);
        }
    }
    std::shared_ptr<SocketIoManager> manager = create(endpoint, options);
    if (!options.forceNew) {
        sharedManagers().insert(key, manager);
    }
    return manager;
}

std::shared_ptr<SocketIoManager> SocketIoManager::create(const QUrl &endpoint, const SocketIoOptions &options)
{
    // Deleted later: the last socket may let go of it from inside one of its own signals.
    return std::shared_ptr<SocketIoManager>(new SocketIoManager(endpoint, options), [](SocketIoManager *doomed) {
        doomed->closeEngine();
        doomed->deleteLater();
    });
}

SocketIoManager::SocketIoManager(QUrl endpoint, const SocketIoOptions &options)
    : m_endpoint(std::move(endpoint))
    , m_options(options)
    , m_timers(options.timers ? *options.timers : systemTimers())
    , m_backoff(options.reconnection, options.random)
{
}

SocketIoManager::~SocketIoManager()
{
    closeEngine();
    const QString key = serverKey(m_endpoint);
    if (auto found = sharedManagers().find(key); found != sharedManagers().end() && found->expired()) {
        sharedManagers().erase(found);
    }
}

void SocketIoManager::attach(SocketIoClient *socket)
{
    if (!m_sockets.contains(socket)) {
        m_sockets.append(socket);
    }
    if (isOpen()) {
        socket->onEngineOpen();
    } else if (!m_engine && !m_reconnectScheduled) {
        open();
    }
}

void SocketIoManager::detach(SocketIoClient *socket)
{
    m_sockets.removeAll(socket);
    m_sockets.removeAll(nullptr);
    const bool anyActive
        = std::any_of(m_sockets.begin(), m_sockets.end(), [](const auto &other) { return other->isActive(); });
    if (!anyActive) {
        m_reconnectScheduled = false;
        m_reconnectTimer.cancel();
        closeEngine();
    }
}

void SocketIoManager::open()
{
    if (m_engine) {
        return;
    }
    m_reconnectScheduled = false;
    m_reconnectTimer.cancel();
    m_lastError.clear();
    EngineIoOptions engineOptions;
    engineOptions.endpoint = m_endpoint;
    engineOptions.transports = m_options.transports;
    engineOptions.extraHeaders = m_options.extraHeaders;
    engineOptions.connectTimeout = m_options.connectTimeout;
    engineOptions.maxPayload = m_options.maxPayload;
    engineOptions.timers = m_options.timers;
    engineOptions.transportFactory = m_options.transportFactory;
    auto *engine = new EngineIoConnection(std::move(engineOptions), this);
    m_engine = engine;
    connect(engine, &EngineIoConnection::opened, this, [this] {
        m_backoff.reset();
        for (const auto &socket : QList(m_sockets)) {
            if (socket && socket->isActive()) {
                socket->onEngineOpen();
            }
        }
    });
    connect(engine, &EngineIoConnection::messageReceived, this, &SocketIoManager::onMessage);
    connect(engine, &EngineIoConnection::errorOccurred, this, [this](const QString &message) {
        m_lastError = message;
        qWarning().noquote() << QStringLiteral("socket.io %1: %2").arg(m_endpoint.toString(), message);
    });
    connect(engine, &EngineIoConnection::closed, this, &SocketIoManager::onClosed);
    engine->open();
}

void SocketIoManager::send(const SocketPacket &packet)
{
    const Decoded<QString> text = encodeSocketPacket(packet);
    if (!text.ok()) {
        qWarning().noquote() << QStringLiteral("socket.io: not sent: %1").arg(text.error());
        return;
    }
    if (m_engine) {
        m_engine->sendMessage(text.value());
    }
}

void SocketIoManager::onMessage(const QString &data)
{
    const Decoded<SocketPacket> packet = decodeSocketPacket(data);
    if (!packet.ok()) {
        // What follows a broken frame cannot be trusted: start over on a new connection.
        for (const auto &socket : QList(m_sockets)) {
            if (socket) {
                socket->onProtocolError(packet.error());
            }
        }
        if (m_engine) {
            m_engine->disconnect(this);
            m_engine->close();
            m_engine->deleteLater();
            m_engine = nullptr;
        }
        onClosed(QStringLiteral("parse error"));
        return;
    }
    for (const auto &socket : QList(m_sockets)) {
        if (socket && socket->nsp() == packet.value().nsp) {
            socket->onPacket(packet.value());
            return;
        }
    }
}

void SocketIoManager::onClosed(const QString &reason)
{
    const bool wasOpen = m_engine ? m_engine->sid().size() > 0 : true;
    if (m_engine) {
        m_engine->disconnect(this);
        m_engine->deleteLater();
        m_engine = nullptr;
    }
    const QString error = m_lastError.isEmpty() ? reason : m_lastError;
    if (reason == u"parse error" && !m_lastError.isEmpty()) {
        for (const auto &socket : QList(m_sockets)) {
            if (socket) {
                socket->onProtocolError(m_lastError);
            }
        }
    }
    for (const auto &socket : QList(m_sockets)) {
        if (!socket) {
            continue;
        }
        if (socket->isConnected()) {
            socket->onEngineClose(reason);
        } else if (socket->isActive() && !wasOpen) {
            socket->onConnectFailure(error);
        }
    }
    scheduleReconnect();
}

void SocketIoManager::scheduleReconnect()
{
    const bool anyActive = std::any_of(
        m_sockets.begin(), m_sockets.end(), [](const auto &socket) { return socket && socket->isActive(); });
    if (!m_options.reconnection.enabled || !anyActive || m_engine || m_reconnectScheduled) {
        return;
    }
    m_reconnectScheduled = true;
    m_reconnectTimer = m_timers.singleShot(m_backoff.next(), [this] { open(); });
}

void SocketIoManager::closeEngine()
{
    if (!m_engine) {
        return;
    }
    EngineIoConnection *engine = m_engine;
    m_engine = nullptr;
    engine->disconnect(this);
    engine->close();
    engine->deleteLater();
}

// ---- SocketIoClient ----

SocketIoClient::SocketIoClient(const QUrl &url, SocketIoOptions options, QObject *parent)
    : QObject(parent)
    , m_nsp(url.path().isEmpty() ? QStringLiteral("/") : url.path())
    , m_options(std::move(options))
    , m_manager(SocketIoManager::forServer(url, m_nsp, m_options))
    , m_refusalBackoff(m_options.reconnection, m_options.random)
{
    if (m_options.autoConnect) {
        connectToServer();
    }
}

SocketIoClient::~SocketIoClient()
{
    if (m_connected) {
        m_manager->send(disconnectPacket(m_nsp));
    }
    m_active = false;
    m_connected = false;
    m_manager->detach(this);
}

void SocketIoClient::connectToServer()
{
    if (m_active) {
        return;
    }
    m_active = true;
    m_manager->attach(this);
}

void SocketIoClient::disconnectFromServer()
{
    const bool wasConnected = m_connected;
    if (m_connected) {
        m_manager->send(disconnectPacket(m_nsp));
    }
    m_active = false;
    m_connected = false;
    m_id.clear();
    m_sendBuffer.clear();
    m_retryTimer.cancel();
    m_refusalBackoff.reset();
    m_manager->detach(this);
    if (wasConnected) {
        Q_EMIT disconnected(QStringLiteral("io client disconnect"));
    }
}

void SocketIoClient::emitEvent(const QString &event, const QJsonArray &arguments)
{
    const SocketPacket packet = eventPacket(m_nsp, event, arguments);
    if (m_connected) {
        m_manager->send(packet);
    } else {
        m_sendBuffer.append(packet);
    }
}

void SocketIoClient::onEngineOpen()
{
    // A retry after a refusal waits for its own turn on the backoff.
    if (m_active && !m_connected && !m_retryTimer.isActive()) {
        sendConnect();
    }
}

QJsonObject SocketIoClient::currentAuth() const
{
    return m_options.authProvider ? m_options.authProvider() : m_options.auth;
}

void SocketIoClient::sendConnect()
{
    m_manager->send(connectPacket(m_nsp, currentAuth()));
}

void SocketIoClient::onEngineClose(const QString &reason)
{
    if (!m_connected) {
        return;
    }
    m_connected = false;
    m_id.clear();
    Q_EMIT disconnected(reason);
}

void SocketIoClient::onConnectFailure(const QString &message)
{
    Q_EMIT connectError(message, QJsonValue());
}

void SocketIoClient::onProtocolError(const QString &message)
{
    qWarning().noquote() << QStringLiteral("socket.io %1: protocol error: %2").arg(m_nsp, message);
    Q_EMIT protocolError(message);
}

void SocketIoClient::onPacket(const SocketPacket &packet)
{
    switch (packet.type) {
    case SocketPacketType::Connect: {
        const QString sid = packet.data.toObject().value(QStringLiteral("sid")).toString();
        if (sid.isEmpty() || !m_active) {
            return;
        }
        m_id = sid;
        m_connected = true;
        m_retryTimer.cancel();
        m_refusalBackoff.reset();
        Q_EMIT connected();
        for (const SocketPacket &buffered : std::exchange(m_sendBuffer, {})) {
            if (m_connected) {
                m_manager->send(buffered);
            }
        }
        return;
    }
    case SocketPacketType::ConnectError: {
        const QJsonObject error = packet.data.toObject();
        const QString message
            = packet.data.isString() ? packet.data.toString() : error.value(QStringLiteral("message")).toString();
        m_connected = false;
        if (!m_options.reconnection.enabled) {
            m_active = false;
            Q_EMIT connectError(message, error.value(QStringLiteral("data")));
            m_manager->detach(this);
            return;
        }
        // A refusal may pass (a token refreshed meanwhile, a server that was not ready): ask again
        // later, with the auth read anew.
        QPointer<SocketIoClient> self(this);
        Q_EMIT connectError(message, error.value(QStringLiteral("data")));
        if (!self || !m_active) {
            return;
        }
        TimerSource &timers = m_options.timers ? *m_options.timers : systemTimers();
        m_retryTimer = timers.singleShot(m_refusalBackoff.next(), [this] {
            m_retryTimer.cancel();
            if (m_active && !m_connected && m_manager->isOpen()) {
                sendConnect();
            }
        });
        return;
    }
    case SocketPacketType::Disconnect:
        if (!m_connected) {
            return;
        }
        m_active = false;
        m_connected = false;
        m_id.clear();
        Q_EMIT disconnected(QStringLiteral("io server disconnect"));
        m_manager->detach(this);
        return;
    case SocketPacketType::Event: {
        if (!m_connected) {
            return;
        }
        QJsonArray arguments = packet.data.toArray();
        const QJsonValue name = arguments.takeAt(0);
        Q_EMIT eventReceived(name.isString() ? name.toString() : QString::number(name.toDouble()), arguments);
        return;
    }
    case SocketPacketType::Ack:
    case SocketPacketType::BinaryEvent:
    case SocketPacketType::BinaryAck:
        // This client asks for no acknowledgements and the codec refuses binary packets.
        return;
    }
}

} // namespace vesk::realtime
