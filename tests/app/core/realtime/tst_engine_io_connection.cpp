// The connection's timing on a manual clock, over a scripted transport: the heartbeat (a ping is
// answered at once; pingInterval + pingTimeout without a word from the server ends the session),
// a handshake that is not one, and the reconnection schedule with its backoff, which re-sends the
// namespace's auth each time. Each case compares the log of what happened with the expected log.

#include "core/realtime/socket_io_client.h"

#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace vesk;
using namespace vesk::realtime;

namespace {

// Sets the numbers for the cases below: 300 + 200 = 500 ms of silence end a session. A "0" in
// front makes it an Engine.IO open packet.
const QString handshake = QStringLiteral(
    "{\"sid\":\"e1\",\"upgrades\":[],\"pingInterval\":300,\"pingTimeout\":200,\"maxPayload\":1000000}");

// A transport the test speaks for: it logs what the connection sends and hands on what the test
// delivers.
class ScriptedTransport final : public EngineIoTransport {
public:
    // The log belongs to the test and is shared by its transports, so their entries fall in order
    // between those of the connection.
    explicit ScriptedTransport(QStringList &log)
        : m_log(log)
    {
    }

    QString name() const override { return QStringLiteral("websocket"); }
    void open() override { m_log << QStringLiteral("open"); }
    void send(const QList<EnginePacket> &packets) override
    {
        for (const EnginePacket &packet : packets) {
            // Logged in wire form, so a pong appears as "sent 3".
            m_log << QStringLiteral("sent ") + encodeEnginePacket(packet);
        }
    }
    void close() override
    {
        // Logs the first close only, and none after lose() or fail(). An expected log thus has
        // "close" just where the connection itself ended a live transport.
        if (!m_closed) {
            m_closed = true;
            m_log << QStringLiteral("close");
        }
    }
    void pause(std::function<void()> done) override { done(); }
    void setSid(const QString &) override { }

    // The frame has to decode as a packet, since value() is taken unchecked. Bad content belongs
    // in the packet's data, as in "0<html>".
    void deliver(const QString &frame) { Q_EMIT packetReceived(decodeEnginePacket(frame).value()); }
    void lose()
    {
        // Set before the signal, so a close() called in answer to it adds nothing to the log.
        m_closed = true;
        Q_EMIT closed();
    }
    void fail(const QString &message)
    {
        m_closed = true;
        Q_EMIT errorOccurred(message);
    }

private:
    QStringList &m_log;
    bool m_closed = false;
};

} // namespace

class TestEngineIoConnection : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ManualClock> m_clock;
    QStringList m_log;
    // The connection owns the transports and may delete them; QPointer then turns null, but the
    // entry stays. The size of the list is therefore the number of transports opened so far, which
    // reconnectionSchedule() counts on.
    QList<QPointer<ScriptedTransport>> m_transports;

    EngineIoOptions engineOptions()
    {
        EngineIoOptions options;
        // The scripted transport never uses this address, so nothing has to listen there.
        options.endpoint = QUrl(QStringLiteral("http://127.0.0.1:1/socket.io/"));
        // With a single transport there is no upgrade to another one to disturb the log.
        options.transports = {QStringLiteral("websocket")};
        options.timers = m_clock.get();
        options.transportFactory = [this](const QString &, TransportSettings) {
            auto transport = std::make_unique<ScriptedTransport>(m_log);
            // Noted before ownership passes to the connection, so the test can go on speaking for
            // it.
            m_transports.append(transport.get());
            return transport;
        };
        return options;
    }

    // Only valid while the newest transport is alive, and only after something has opened one.
    ScriptedTransport &last() { return *m_transports.last(); }

private Q_SLOTS:
    void init()
    {
        // Runs before each data row too, so every case starts at 0 ms with an empty log.
        m_clock = std::make_unique<ManualClock>();
        m_log.clear();
        m_transports.clear();
    }

    // How long the server stays silent after the handshake (or after its ping at 300 ms), and
    // whether the session is then over.
    void heartbeat_data()
    {
        QTest::addColumn<bool>("pingAt300");
        QTest::addColumn<int>("silence");
        QTest::addColumn<QStringList>("expected");
        // The two rows without a ping sit on either side of the limit: 499 ms is still in time,
        // 500 ms is not.
        QTest::newRow("499 ms of silence") << false << 499 << QStringList{"open"};
        QTest::newRow("500 ms of silence") << false << 500 << QStringList{"open", "close", "closed: ping timeout"};
        // The ping at 300 ms moves the deadline from 500 to 800 ms. Silence until 799 ms keeps the
        // session, though it would have ended at 500 ms with the old deadline; the next row
        // reaches 800 ms and ends it.
        QTest::newRow("a ping is answered and moves the deadline") << true << 499 << QStringList{"open", "sent 3"};
        QTest::newRow("silence after the ping")
            << true << 500 << QStringList{"open", "sent 3", "close", "closed: ping timeout"};
    }
    void heartbeat()
    {
        QFETCH(bool, pingAt300);
        QFETCH(int, silence);
        QFETCH(QStringList, expected);
        EngineIoConnection connection(engineOptions());
        connect(&connection, &EngineIoConnection::closed, this,
            [this](const QString &reason) { m_log << QStringLiteral("closed: ") + reason; });
        connection.open();
        last().deliver(QStringLiteral("0") + handshake);
        QVERIFY(connection.isOpen());
        if (pingAt300) {
            m_clock->advance(300);
            // "2" is the server's ping; the answer, "3", has to be in the log before time moves
            // on.
            last().deliver(QStringLiteral("2"));
        }
        m_clock->advance(silence);
        QCOMPARE(m_log, expected);
    }

    // A server that takes the connection but never sends its handshake: the attempt fails after
    // the connect time-out (socket.io's 20 s); a handshake in time cancels it.
    void connectTimeout_data()
    {
        QTest::addColumn<int>("handshakeAt"); // -1: never
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no handshake") << -1
                                      << QStringList{"open", "close", "error: no Engine.IO handshake within 20000 ms",
                                             "closed: transport error"};
        // The handshake comes 1 ms before the limit. Three pings 300 ms apart then lead to 20899
        // ms, so a time-out that was not cancelled would show in the log.
        QTest::newRow("handshake just in time") << 19999 << QStringList{"open", "sent 3", "sent 3", "sent 3"};
    }
    void connectTimeout()
    {
        QFETCH(int, handshakeAt);
        QFETCH(QStringList, expected);
        EngineIoConnection connection(engineOptions());
        connect(&connection, &EngineIoConnection::errorOccurred, this,
            [this](const QString &message) { m_log << QStringLiteral("error: ") + message; });
        connect(&connection, &EngineIoConnection::closed, this,
            [this](const QString &reason) { m_log << QStringLiteral("closed: ") + reason; });
        connection.open();
        if (handshakeAt < 0) {
            m_clock->advance(20000);
        } else {
            m_clock->advance(handshakeAt);
            last().deliver(QStringLiteral("0") + handshake);
            // Answered pings keep the session past the 20 s.
            for (int i = 0; i < 3; ++i) {
                // Steps of 300 ms stay below the 500 ms of silence allowed, so the heartbeat
                // cannot end the session here.
                m_clock->advance(300);
                last().deliver(QStringLiteral("2"));
            }
        }
        QCOMPARE(m_log, expected);
    }

    void handshakeThatIsNotOne_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("error");
        // The three frames are valid packets that fail at different checks: the packet type, the
        // session id and the JSON.
        QTest::newRow("a message first") << QStringLiteral(
            "4hallo") << QStringLiteral("the server's first Engine.IO packet was of type 4, not open");
        QTest::newRow("no session id") << QStringLiteral("0{\"pingInterval\":1,\"pingTimeout\":1}")
                                       << QStringLiteral("the Engine.IO open packet has no session id");
        QTest::newRow("not json") << QStringLiteral("0<html>")
                                  << QStringLiteral("the Engine.IO open packet holds no JSON object");
    }
    void handshakeThatIsNotOne()
    {
        QFETCH(QString, first);
        QFETCH(QString, error);
        EngineIoConnection connection(engineOptions());
        QSignalSpy errors(&connection, &EngineIoConnection::errorOccurred);
        QSignalSpy closed(&connection, &EngineIoConnection::closed);
        connection.open();
        last().deliver(first);
        // Each bad handshake must be reported once and close the connection once; a second signal
        // would fail the test as well.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toString(), error);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().at(0).toString(), QStringLiteral("parse error"));
        QVERIFY(!connection.isOpen());
    }

    // socket.io's schedule with the random draw at 0: 1 s, 2 s, 4 s, then 5 s; a connection that
    // opens resets it, and every new connection sends the namespace's auth again.
    void reconnectionSchedule()
    {
        SocketIoOptions options;
        options.transports = {QStringLiteral("websocket")};
        // Asks for a connection of its own, not one shared with another client.
        options.forceNew = true;
        options.auth = QJsonObject{{QStringLiteral("token"), QStringLiteral("t")}};
        options.timers = m_clock.get();
        // A draw of 0 takes the random part out of the backoff, which makes the delays exact
        // enough to compare.
        options.random = [] { return 0.0; };
        options.transportFactory = engineOptions().transportFactory;
        // The path is the namespace, which is why the packets below carry "/writing". No call to
        // open follows: the client already has its transport when the handshake is delivered.
        SocketIoClient socket(QUrl(QStringLiteral("http://127.0.0.1:1/writing")), options);
        connect(&socket, &SocketIoClient::connected, this, [this] { m_log << QStringLiteral("connected"); });
        connect(&socket, &SocketIoClient::disconnected, this,
            [this](const QString &reason) { m_log << QStringLiteral("disconnected: ") + reason; });
        connect(&socket, &SocketIoClient::connectError, this,
            [this](const QString &message) { m_log << QStringLiteral("connect error: ") + message; });
        const auto at
            = [this](const QString &entry) { m_log << QStringLiteral("%1 ms: ").arg(m_clock->monotonicMs()) + entry; };

        last().deliver(QStringLiteral("0") + handshake);
        // "4" is an Engine.IO message and "0" in it a Socket.IO connect: the server accepts the
        // namespace and gives it the id n1.
        last().deliver(QStringLiteral("40/writing,{\"sid\":\"n1\"}"));
        at(QStringLiteral("lose"));
        last().lose();
        // Three attempts that fail at once, then one that gets through.
        for (int attempt = 0; attempt < 3; ++attempt) {
            // A new attempt shows as one more transport in the list.
            const qsizetype before = m_transports.size();
            // Time must not move before the retry timer is set; otherwise the delay would start
            // late and the logged times would shift.
            QTRY_VERIFY(m_clock->pendingTimerCount() > 0);
            while (m_transports.size() == before) {
                // The delays are multiples of 100 ms, so these steps land on each of them exactly.
                m_clock->advance(100);
            }
            // The delays add up: 1000, then 1000 + 2000 = 3000, then 3000 + 4000 = 7000 ms.
            at(QStringLiteral("refused"));
            last().fail(QStringLiteral("Connection refused"));
        }
        const qsizetype before = m_transports.size();
        while (m_transports.size() == before) {
            // Doubling again would give 8 s, but the delay stops at 5 s, so the transport opens at
            // 7000 + 5000 = 12000 ms.
            m_clock->advance(100);
        }
        last().deliver(QStringLiteral("0") + handshake);
        last().deliver(QStringLiteral("40/writing,{\"sid\":\"n2\"}"));
        // No "close" follows "lose" or "refused", as those transports were already gone. The auth
        // packet appears twice, once for each handshake that succeeded.
        QCOMPARE(m_log,
            (QStringList{"open", "sent 40/writing,{\"token\":\"t\"}", "connected", "0 ms: lose",
                "disconnected: transport close", "open", "1000 ms: refused", "connect error: Connection refused",
                "open", "3000 ms: refused", "connect error: Connection refused", "open", "7000 ms: refused",
                "connect error: Connection refused", "open", "sent 40/writing,{\"token\":\"t\"}", "connected"}));
        QCOMPARE(m_clock->monotonicMs(), 12000);
        // The id is the one the namespace got on the last connection, neither the old n1 nor the
        // Engine.IO session's e1.
        QCOMPARE(socket.id(), QStringLiteral("n2"));
    }
};

QTEST_GUILESS_MAIN(TestEngineIoConnection)
#include "tst_engine_io_connection.moc"
