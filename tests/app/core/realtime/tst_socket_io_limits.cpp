// The socket.io client against a hostile server of the test's own over loopback: a polling body far
// past the handshake's maxPayload, a chunked poll that never ends, WebSocket continuation frames
// that never end, one huge WebSocket event, and ping floods (over polling, where the server holds
// our writes; over WebSocket, where it reads nothing). Each must end in a dropped connection and a
// new one, with the process's memory bounded; the ping flood over polling costs one pong, not one
// per ping. The figures used are in docs/architecture.md.

#include "core/realtime/socket_io_client.h"
#include "support/sanitizer_build.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace vesk;
using namespace vesk::realtime;

namespace {

constexpr int limitsWait = 30000;
constexpr qint64 chunk = 64 * 1024;
// What the hostile server sends at most: far past any limit, yet a bound should the client not stop it.
constexpr qint64 hugeBody = 100'000'000;

const QByteArray limitsHandshake
    = "{\"sid\":\"h1\",\"upgrades\":[],\"pingInterval\":25000,\"pingTimeout\":20000,\"maxPayload\":1000000}";

qint64 statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':')) {
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
        }
    }
    return -1;
}

// The peak resident size counts from here on (Linux resets it on "5" to clear_refs).
void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) {
        refs.write("5");
    }
}

QByteArray serverFrame(quint8 firstByte, qint64 length)
{
    QByteArray head;
    head.append(char(firstByte));
    if (length < 126) {
        head.append(char(length));
    } else if (length < 65536) {
        head.append(char(126));
        head.append(char(length >> 8));
        head.append(char(length & 0xff));
    } else {
        head.append(char(127));
        for (int shift = 56; shift >= 0; shift -= 8) {
            head.append(char((length >> shift) & 0xff));
        }
    }
    return head;
}

QByteArray textFrame(const QByteArray &payload)
{
    return serverFrame(0x81, payload.size()) + payload;
}

enum class Mode {
    hugePollBody,
    endlessChunkedPoll,
    endlessContinuation,
    hugeWebSocketEvent,
    pollingPingFlood,
    webSocketPingFlood
};

// Speaks just enough HTTP, Engine.IO and WebSocket to open a session, then misbehaves as its mode says.
class HostileServer final : public QObject {
public:
    explicit HostileServer(Mode mode)
        : m_mode(mode)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
                connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { feed(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    if (m_streams.remove(socket)) {
                        ++m_droppedStreams;
                    }
                    // A later connection may get the same address.
                    m_upgraded.remove(socket);
                    m_buffers.remove(socket);
                    socket->disconnect(this);
                    socket->deleteLater();
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort())); }
    int handshakes = 0;
    // The pongs of the first write that follows the flood.
    int pongsAfterFlood = -1;
    [[nodiscard]] int droppedStreams() const { return m_droppedStreams; }

private:
    struct Stream {
        qint64 sent = 0;
        QByteArray unit; // sent again and again
    };

    void onReadable(QTcpSocket *socket)
    {
        if (m_upgraded.contains(socket)) {
            // The flood's server reads nothing once the session is open: what the client writes piles up.
            if (m_mode != Mode::webSocketPingFlood) {
                socket->readAll();
            }
            return;
        }
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                return;
            }
            const QByteArray head = buffer.left(end);
            qsizetype length = 0;
            for (const QByteArray &line : head.split('\n')) {
                if (line.toLower().startsWith("content-length:")) {
                    length = line.mid(15).trimmed().toLongLong();
                }
            }
            if (buffer.size() < end + 4 + length) {
                return;
            }
            const QByteArray body = buffer.mid(end + 4, length);
            buffer.remove(0, end + 4 + length);
            handle(socket, head, body);
            if (m_upgraded.contains(socket)) {
                return;
            }
        }
    }

    void respond(QTcpSocket *socket, const QByteArray &body)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    void handle(QTcpSocket *socket, const QByteArray &head, const QByteArray &body)
    {
        const QByteArray requestLine = head.left(head.indexOf("\r\n"));
        const bool isPost = requestLine.startsWith("POST");
        const bool hasSid = requestLine.contains("sid=");
        if (head.toLower().contains("upgrade: websocket")) {
            upgrade(socket, head);
            return;
        }
        if (!hasSid) {
            ++handshakes;
            respond(socket, '0' + limitsHandshake);
            return;
        }
        if (isPost) {
            if (m_mode == Mode::pollingPingFlood) {
                if (!m_writeHeld) {
                    m_writeHeld = true;
                    m_heldWrite = socket; // the CONNECT: held while the pings come
                    return;
                }
                if (pongsAfterFlood < 0) {
                    pongsAfterFlood = int(body.count("\x1e"
                                                     "3")
                        + (body.startsWith('3') ? 1 : 0));
                }
            }
            respond(socket, "ok");
            return;
        }
        ++m_polls;
        switch (m_mode) {
        case Mode::hugePollBody:
            if (m_polls == 1) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Length: "
                    + QByteArray::number(hugeBody) + "\r\n\r\n4");
                startStream(socket, QByteArray(chunk, 'x'));
            }
            return;
        case Mode::endlessChunkedPoll:
            if (m_polls == 1) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\nTransfer-Encoding: "
                              "chunked\r\n\r\n2\r\n4x\r\n");
                startStream(socket, QByteArray::number(chunk, 16) + "\r\n" + QByteArray(chunk, 'x') + "\r\n");
            }
            return;
        case Mode::pollingPingFlood:
            // Five polls of 20,000 pings each; then the held write is answered and polls wait.
            if (m_polls <= 5) {
                QByteArray pings = "2";
                pings.reserve(40000);
                for (int i = 1; i < 20000; ++i) {
                    pings += "\x1e"
                             "2";
                }
                respond(socket, pings);
            } else if (m_heldWrite) {
                respond(m_heldWrite, "ok");
                m_heldWrite = nullptr;
            }
            return;
        default:
            return;
        }
    }

    void upgrade(QTcpSocket *socket, const QByteArray &head)
    {
        QByteArray key;
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith("sec-websocket-key:")) {
                key = line.mid(18).trimmed();
            }
        }
        const QByteArray accept
            = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1)
                  .toBase64();
        m_upgraded.insert(socket);
        m_buffers.remove(socket);
        ++handshakes;
        socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Accept: "
            + accept + "\r\n\r\n" + textFrame('0' + limitsHandshake));
        switch (m_mode) {
        case Mode::endlessContinuation:
            // A text message begun and never finished.
            socket->write(serverFrame(0x01, chunk) + '4' + QByteArray(chunk - 1, 'x'));
            startStream(socket, serverFrame(0x00, chunk) + QByteArray(chunk, 'x'));
            return;
        case Mode::hugeWebSocketEvent: {
            const QByteArray start = "42[\"correction_ready\",\"";
            socket->write(serverFrame(0x81, hugeBody) + start);
            startStream(socket, QByteArray(chunk, 'x'));
            return;
        }
        case Mode::webSocketPingFlood: {
            // Our receive window stays small, so the client's pongs pile up on its side.
            socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
            socket->setReadBufferSize(1);
            QByteArray pings;
            for (qint64 i = 0; i < chunk / 3; ++i) {
                pings += textFrame("2");
            }
            startStream(socket, pings);
            return;
        }
        default:
            return;
        }
    }

    void startStream(QTcpSocket *socket, QByteArray unit)
    {
        m_streams.insert(socket, Stream{0, std::move(unit)});
        feed(socket);
    }

    // Keeps a little in flight: the server's own memory stays small however long the stream runs.
    void feed(QTcpSocket *socket)
    {
        auto found = m_streams.find(socket);
        if (found == m_streams.end()) {
            return;
        }
        while (socket->bytesToWrite() < 4 * chunk && found->sent < hugeBody) {
            socket->write(found->unit);
            found->sent += found->unit.size();
        }
    }

    Mode m_mode;
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QSet<QTcpSocket *> m_upgraded;
    QHash<QTcpSocket *, Stream> m_streams;
    QPointer<QTcpSocket> m_heldWrite;
    bool m_writeHeld = false;
    int m_polls = 0;
    int m_droppedStreams = 0;
};

} // namespace

class TestSocketIoLimits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hostileServer_data()
    {
        QTest::addColumn<int>("modeNumber");
        QTest::addColumn<QStringList>("transports");
        QTest::newRow("a polling body of 100 MB") << int(Mode::hugePollBody) << QStringList{"polling"};
        QTest::newRow("a chunked poll without end") << int(Mode::endlessChunkedPoll) << QStringList{"polling"};
        QTest::newRow("continuation frames without end") << int(Mode::endlessContinuation) << QStringList{"websocket"};
        QTest::newRow("one WebSocket event of 100 MB") << int(Mode::hugeWebSocketEvent) << QStringList{"websocket"};
        QTest::newRow("pings flooding a server that reads nothing")
            << int(Mode::webSocketPingFlood) << QStringList{"websocket"};
    }
    void hostileServer()
    {
        QFETCH(int, modeNumber);
        const auto mode = Mode(modeNumber);
        QFETCH(QStringList, transports);
        HostileServer server(mode);
        SocketIoOptions options;
        options.transports = transports;
        options.forceNew = true;
        options.reconnection.minimum = std::chrono::milliseconds(50);
        options.reconnection.maximum = std::chrono::milliseconds(100);
        const qint64 idleKb = statusKb("VmRSS");
        resetPeakMemory();
        {
            SocketIoClient socket(server.url().resolved(QUrl(QStringLiteral("/writing"))), options);
            QSignalSpy protocolErrors(&socket, &SocketIoClient::protocolError);
            // The connection is dropped and made again.
            QTRY_VERIFY_WITH_TIMEOUT(server.droppedStreams() >= 1 && server.handshakes >= 2, limitsWait);
            if (mode != Mode::webSocketPingFlood) {
                QVERIFY(!protocolErrors.isEmpty());
            }
        }
        const qint64 peakKb = statusKb("VmHWM");
        qInfo("memory above idle: %lld kB", peakKb - idleKb);
        // AddressSanitizer keeps freed memory in quarantine (256 MB by default), so the process's
        // peak says nothing about what the client holds there; the bound is checked without it.
        if (!vesk::test::underAddressSanitizer()) {
            QVERIFY2(peakKb - idleKb < 64 * 1024, qPrintable(QStringLiteral("%1 kB above idle").arg(peakKb - idleKb)));
        }
    }

    // Every ping is answered, but one pong waiting to be written answers them all.
    void pingFloodOverPollingCostsOnePong()
    {
        HostileServer server(Mode::pollingPingFlood);
        SocketIoOptions options;
        options.transports = {QStringLiteral("polling")};
        options.forceNew = true;
        SocketIoClient socket(server.url().resolved(QUrl(QStringLiteral("/writing"))), options);
        QTRY_VERIFY_WITH_TIMEOUT(server.pongsAfterFlood >= 0, limitsWait);
        QCOMPARE(server.pongsAfterFlood, 1);
    }
};

QTEST_GUILESS_MAIN(TestSocketIoLimits)
#include "tst_socket_io_limits.moc"
