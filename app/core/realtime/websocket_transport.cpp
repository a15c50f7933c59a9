#include "core/realtime/websocket_transport.h"

#include <QNetworkRequest>
#include <QUrlQuery>

namespace vesk::realtime {

namespace {

// How much one turn of the event loop reads from the socket: it bounds the frames handled in one go.
constexpr qint64 readChunk = 64 * 1024;

} // namespace

WebSocketTransport::WebSocketTransport(TransportSettings settings, QObject *parent)
    : EngineIoTransport(parent)
    , m_settings(std::move(settings))
{
    m_socket.setReadBufferSize(readChunk);
    setMaxPayload(m_settings.maxPayload);
    connect(&m_socket, &QWebSocket::connected, this, &EngineIoTransport::opened);
    connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &frame) {
        if (frame.size() > m_settings.maxPayload) {
            failProtocol(QStringLiteral("a WebSocket message larger than %1 bytes").arg(m_settings.maxPayload));
            return;
        }
        const Decoded<EnginePacket> packet = decodeEnginePacket(frame);
        if (!packet.ok()) {
            failProtocol(packet.error());
            return;
        }
        Q_EMIT packetReceived(packet.value());
    });
    connect(&m_socket, &QWebSocket::binaryMessageReceived, this,
        [this](const QByteArray &) { failProtocol(QStringLiteral("binary WebSocket frames are not supported")); });
    // Qt 6.4 has no errorOccurred on QWebSocket yet.
    connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
        [this](QAbstractSocket::SocketError) { fail(m_socket.errorString()); });
    connect(&m_socket, &QWebSocket::disconnected, this, [this] {
        // QWebSocket closes by itself on a frame or message past its limits.
        if (m_socket.closeCode() == QWebSocketProtocol::CloseCodeTooMuchData) {
            failProtocol(QStringLiteral("a WebSocket message larger than %1 bytes").arg(m_settings.maxPayload));
            return;
        }
        finish();
    });
}

void WebSocketTransport::setMaxPayload(qint64 bytes)
{
    m_settings.maxPayload = bytes;
    m_socket.setMaxAllowedIncomingFrameSize(quint64(bytes));
    m_socket.setMaxAllowedIncomingMessageSize(quint64(bytes));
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
    // A server that reads nothing would have us buffer without end (each of its pings gets a pong).
    if (m_socket.bytesToWrite() > m_settings.maxPayload) {
        fail(QStringLiteral("the server has not read %1 bytes we sent").arg(m_socket.bytesToWrite()));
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

void WebSocketTransport::failProtocol(const QString &message)
{
    if (m_finished) {
        return;
    }
    Q_EMIT protocolError(message);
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
