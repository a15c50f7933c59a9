#include "core/realtime/engine_io_connection.h"

#include "core/realtime/polling_transport.h"
#include "core/realtime/websocket_transport.h"

namespace vesk::realtime {

std::unique_ptr<EngineIoTransport> makeTransport(const QString &name, TransportSettings settings)
{
    if (name == u"websocket") {
        return std::make_unique<WebSocketTransport>(std::move(settings));
    }
    if (name == u"polling") {
        return std::make_unique<PollingTransport>(std::move(settings));
    }
    return nullptr;
}

EngineIoConnection::EngineIoConnection(EngineIoOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_timers(m_options.timers ? *m_options.timers : systemTimers())
{
    if (!m_options.transportFactory) {
        m_options.transportFactory = makeTransport;
    }
}

EngineIoConnection::~EngineIoConnection()
{
    m_state = State::Closed;
    // The transports' signals must not reach a connection that is being destroyed.
    if (m_transport) {
        m_transport->disconnect(this);
        m_transport->close();
    }
    if (m_probe) {
        m_probe->disconnect(this);
    }
}

QString EngineIoConnection::transportName() const
{
    return m_transport ? m_transport->name() : QString();
}

TransportSettings EngineIoConnection::settings() const
{
    TransportSettings settings;
    settings.endpoint = m_options.endpoint;
    settings.sid = m_handshake.sid;
    settings.extraHeaders = m_options.extraHeaders;
    settings.maxPayload = m_handshake.maxPayload > 0 ? std::min<qint64>(m_handshake.maxPayload, m_options.maxPayload)
                                                     : m_options.maxPayload;
    if (m_handshake.pingInterval > 0) {
        settings.pollTimeoutMs = m_handshake.pingInterval + m_handshake.pingTimeout;
    }
    return settings;
}

void EngineIoConnection::open()
{
    if (m_state != State::Idle) {
        return;
    }
    m_state = State::Opening;
    const QString first = m_options.transports.value(0);
    std::unique_ptr<EngineIoTransport> transport
        = first.isEmpty() ? nullptr : m_options.transportFactory(first, settings());
    if (!transport) {
        // Reported after the caller has connected to our signals.
        QMetaObject::invokeMethod(
            this,
            [this, first] {
                shutDown(QStringLiteral("transport error"), QStringLiteral("unknown transport \"%1\"").arg(first));
            },
            Qt::QueuedConnection);
        return;
    }
    m_transport = std::move(transport);
    attach(m_transport.get());
    // A server that takes the connection but never says hello would otherwise hold it forever.
    m_connectTimer = m_timers.singleShot(m_options.connectTimeout, [this] {
        shutDown(QStringLiteral("transport error"),
            QStringLiteral("no Engine.IO handshake within %1 ms").arg(m_options.connectTimeout.count()));
    });
    m_transport->open();
}

void EngineIoConnection::attach(EngineIoTransport *transport)
{
    connect(transport, &EngineIoTransport::packetReceived, this, &EngineIoConnection::onPacket);
    connect(transport, &EngineIoTransport::errorOccurred, this,
        [this](const QString &message) { shutDown(QStringLiteral("transport error"), message); });
    connect(transport, &EngineIoTransport::protocolError, this,
        [this](const QString &message) { shutDown(QStringLiteral("parse error"), message); });
    connect(transport, &EngineIoTransport::closed, this, [this] { shutDown(QStringLiteral("transport close")); });
}

void EngineIoConnection::onPacket(const EnginePacket &packet)
{
    if (m_state == State::Closed) {
        return;
    }
    if (m_state == State::Opening) {
        if (packet.type != EnginePacketType::Open) {
            shutDown(QStringLiteral("parse error"),
                QStringLiteral("the server's first Engine.IO packet was of type %1, not open")
                    .arg(static_cast<int>(packet.type)));
            return;
        }
        onHandshake(packet.data);
        return;
    }
    // Any word from the server shows it is alive.
    resetPingTimeout();
    switch (packet.type) {
    case EnginePacketType::Ping:
        m_transport->send({EnginePacket{EnginePacketType::Pong, {}}});
        break;
    case EnginePacketType::Message:
        Q_EMIT messageReceived(packet.data);
        break;
    case EnginePacketType::Close:
        shutDown(QStringLiteral("transport close"));
        break;
    case EnginePacketType::Open:
        shutDown(QStringLiteral("parse error"), QStringLiteral("a second Engine.IO open packet"));
        break;
    case EnginePacketType::Pong:
    case EnginePacketType::Upgrade:
    case EnginePacketType::Noop:
        break;
    }
}

void EngineIoConnection::onHandshake(const QString &data)
{
    const Decoded<EngineHandshake> handshake = decodeHandshake(data);
    if (!handshake.ok()) {
        shutDown(QStringLiteral("parse error"), handshake.error());
        return;
    }
    m_connectTimer.cancel();
    m_handshake = handshake.value();
    m_transport->setSid(m_handshake.sid);
    m_transport->setMaxPayload(settings().maxPayload);
    m_state = State::Open;
    resetPingTimeout();
    Q_EMIT opened();
    if (m_state != State::Open) {
        return;
    }
    flush();
    if (m_transport->name() == u"polling") {
        for (const QString &upgrade : m_handshake.upgrades) {
            if (upgrade != m_transport->name() && m_options.transports.contains(upgrade)) {
                probe(upgrade);
                break;
            }
        }
    }
}

void EngineIoConnection::resetPingTimeout()
{
    if (m_state != State::Open) {
        return;
    }
    const auto silence = std::chrono::milliseconds(m_handshake.pingInterval + m_handshake.pingTimeout);
    m_pingTimer = m_timers.singleShot(silence, [this] { shutDown(QStringLiteral("ping timeout")); });
}

void EngineIoConnection::probe(const QString &name)
{
    m_probe = m_options.transportFactory(name, settings());
    if (!m_probe) {
        return;
    }
    EngineIoTransport *probe = m_probe.get();
    const auto abandon = [this, probe] {
        if (m_probe.get() != probe) {
            return;
        }
        // The upgrade failed; the session goes on over polling.
        m_probe->disconnect(this);
        m_probe.release()->deleteLater();
        if (m_upgrading) {
            m_upgrading = false;
            flush();
        }
    };
    connect(probe, &EngineIoTransport::opened, this, [probe] {
        probe->send({EnginePacket{EnginePacketType::Ping, QStringLiteral("probe")}});
    });
    connect(probe, &EngineIoTransport::errorOccurred, this, abandon);
    connect(probe, &EngineIoTransport::closed, this, abandon);
    connect(probe, &EngineIoTransport::packetReceived, this, [this, probe, abandon](const EnginePacket &packet) {
        if (m_probe.get() != probe || m_state != State::Open) {
            return;
        }
        if (packet.type != EnginePacketType::Pong || packet.data != u"probe") {
            abandon();
            return;
        }
        // Nothing may be written while the transports change hands.
        m_upgrading = true;
        m_transport->pause([this, probe] {
            if (m_probe.get() != probe || m_state != State::Open) {
                return;
            }
            std::unique_ptr<EngineIoTransport> old = std::move(m_transport);
            old->disconnect(this);
            old.release()->deleteLater();
            m_transport = std::move(m_probe);
            m_transport->disconnect(this);
            attach(m_transport.get());
            m_transport->send({EnginePacket{EnginePacketType::Upgrade, {}}});
            m_upgrading = false;
            Q_EMIT upgraded(m_transport->name());
            flush();
        });
    });
    probe->open();
}

void EngineIoConnection::sendMessage(const QString &data)
{
    if (m_state == State::Closed) {
        return;
    }
    m_outbox.append(EnginePacket{EnginePacketType::Message, data});
    flush();
}

void EngineIoConnection::flush()
{
    if (m_state != State::Open || m_upgrading || m_outbox.isEmpty() || !m_transport) {
        return;
    }
    const QList<EnginePacket> packets = std::exchange(m_outbox, {});
    m_transport->send(packets);
}

void EngineIoConnection::close()
{
    if (m_state == State::Closed) {
        return;
    }
    if (m_transport) {
        // What was sent before goes ahead of the close, also while an upgrade waits: until the
        // upgrade packet the old transport still carries the session.
        if (m_state == State::Open && !m_outbox.isEmpty()) {
            m_transport->send(std::exchange(m_outbox, {}));
        }
        m_transport->disconnect(this);
        m_transport->close();
    }
    shutDown(QStringLiteral("forced close"));
}

void EngineIoConnection::shutDown(const QString &reason, const QString &error)
{
    if (m_state == State::Closed) {
        return;
    }
    m_state = State::Closed;
    m_pingTimer.cancel();
    m_connectTimer.cancel();
    if (m_probe) {
        m_probe->disconnect(this);
        m_probe.release()->deleteLater();
    }
    if (m_transport) {
        m_transport->disconnect(this);
        m_transport->close();
        m_transport.release()->deleteLater();
    }
    if (!error.isEmpty()) {
        Q_EMIT errorOccurred(error);
    }
    Q_EMIT closed(reason);
}

} // namespace vesk::realtime
