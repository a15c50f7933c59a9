#include "core/realtime/websocket_transport.h"

#include <QNetworkRequest>
#include <QUrlQuery>

namespace vesk::realtime {

WebSocketTransport::WebSocketTransport(TransportSettings settings, QObject *parent)
    : EngineIoTransport(parent)
    , m_settings(std::move(settings))
{
    connect(&m_socket, &QWebSocket::connected, this, &EngineIoTransport::opened);
    connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &frame) {
        const Decoded<EnginePacket> packet = decodeEnginePacket(frame);
        if (!packet.ok()) {
            fail(packet.error());
            return;
        }
        Q_EMIT packetReceived(packet.value());
    });
    connect(&m_socket, &QWebSocket::binaryMessageReceived, this,
        [this](const QByteArray &) { fail(QStringLiteral("binary WebSocket frames are not supported")); });
    // Qt 6.4 has no errorOccurred on QWebSocket yet.
    connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
        [this](QAbstractSocket::SocketError) { fail(m_socket.errorString()); });
    connect(&m_socket, &QWebSocket::disconnected, this, &WebSocketTransport::finish);
}

WebSocketTransport::~WebSocketTransport()
{
    m_finished = true;
    m_socket.disconnect(this);
    m_socket.abort();
}

void WebSocketTransport::open()
{
    QUrl url = m_settings.endpoint;
    url.setScheme(url.scheme() == u"https" ? QStringLiteral("wss") : QStringLiteral("ws"));
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("EIO"), QStringLiteral("4"));
    query.addQueryItem(QStringLiteral("transport"), QStringLiteral("websocket"));
    if (!m_settings.sid.isEmpty()) {
        query.addQueryItem(QStringLiteral("sid"), m_settings.sid);
    }
    url.setQuery(query);
    QNetworkRequest request(url);
    for (const auto &[name, value] : m_settings.extraHeaders) {
        request.setRawHeader(name, value);
    }
    m_socket.open(request);
}

void WebSocketTransport::send(const QList<EnginePacket> &packets)
{
    if (m_finished) {
        return;
    }
    for (const EnginePacket &packet : packets) {
        m_socket.sendTextMessage(encodeEnginePacket(packet));
    }
}

void WebSocketTransport::close()
{
    if (m_finished) {
        return;
    }
    m_socket.close();
    finish();
}

void WebSocketTransport::fail(const QString &message)
{
    if (m_finished) {
        return;
    }
    Q_EMIT errorOccurred(message);
    m_socket.abort();
    finish();
}

void WebSocketTransport::finish()
{
    if (m_finished) {
        return;
    }
    m_finished = true;
    Q_EMIT closed();
}

} // namespace vesk::realtime
