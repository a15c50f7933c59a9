// The socket.io client against the stand-in's real socket.io server over loopback, for each way of
// connecting: WebSocket alone, polling alone, and polling upgraded to WebSocket. The stand-in runs
// with a short heartbeat (300 ms pings, 200 ms to answer, times the machine's factor, so that a
// busy machine's late answer is no silence), so silence is noticed within a second or two;
// what a disconnect still delivers is tested against one with the usual heartbeat, where a busy
// machine cannot end a session before its moment.

#include "core/realtime/socket_io_client.h"

#include "standin_process.h"
#include "support/machine_time.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace vesk;
using namespace vesk::realtime;

namespace {

// Milliseconds, and only an upper bound: the waits return as soon as their condition holds, so a
// generous value costs time only when a test is about to fail.
constexpr int clientWait = 8000;

// A real transport with two hooks: `opening` decides when it opens (it gets the call that opens
// it), and `pausing` runs once the connection pauses it to upgrade (nothing may be written then
// until the WebSocket takes over).
class WatchedTransport final : public EngineIoTransport {
public:
    // Takes ownership of the real transport and relays its signals one to one, so the connection
    // that holds this wrapper sees the inner transport's signals as the wrapper's own.
    explicit WatchedTransport(std::unique_ptr<EngineIoTransport> inner)
        : m_inner(std::move(inner))
    {
        connect(m_inner.get(), &EngineIoTransport::opened, this, &EngineIoTransport::opened);
        connect(m_inner.get(), &EngineIoTransport::packetReceived, this, &EngineIoTransport::packetReceived);
        connect(m_inner.get(), &EngineIoTransport::errorOccurred, this, &EngineIoTransport::errorOccurred);
        connect(m_inner.get(), &EngineIoTransport::protocolError, this, &EngineIoTransport::protocolError);
        connect(m_inner.get(), &EngineIoTransport::closed, this, &EngineIoTransport::closed);
    }

    // Left empty, the transport opens at once. When set, the hook may keep the call and run it
    // later, or not at all.
    std::function<void(std::function<void()> open)> opening;
    // Runs at most once for each time it is set: pause() empties this member before it calls the
    // hook.
    std::function<void()> pausing;

    QString name() const override { return m_inner->name(); }
    void open() override
    {
        // The closure handed to `opening` can be kept by a test for longer than the transport
        // lives. It therefore captures only a guarded pointer to the inner transport, and does
        // nothing once that object has been destroyed.
        QPointer<EngineIoTransport> inner(m_inner.get());
        auto open = [inner] {
            if (inner) {
                inner->open();
            }
        };
        if (opening) {
            opening(open);
        } else {
            open();
        }
    }
    void send(const QList<EnginePacket> &packets) override { m_inner->send(packets); }
    void close() override { m_inner->close(); }
    // Passes the pause on first and runs the hook second, so whatever the hook does meets a
    // transport that has already been told to pause.
    void pause(std::function<void()> done) override
    {
        m_inner->pause(std::move(done));
        // Moving the hook into a local matters for lifetime as well as for running it once. The
        // hook may destroy the socket, and this transport with it, so the callable must not live
        // in a member and nothing here may touch `this` after the call.
        if (auto hook = std::exchange(pausing, nullptr)) {
            hook();
        }
    }
    void setSid(const QString &sid) override { m_inner->setSid(sid); }
    void setMaxPayload(qint64 bytes) override { m_inner->setMaxPayload(bytes); }

private:
    std::unique_ptr<EngineIoTransport> m_inner;
};

} // namespace

class TestSocketIoClient : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase() with the short heartbeat. Clients made through client()
    // connect to this one.
    std::unique_ptr<test::StandinProcess> m_standin;
    QString m_token;
    // One with the usual heartbeat, for tests that must not lose a session to a busy machine.
    std::unique_ptr<test::StandinProcess> m_calmStandin;
    // Filled together with m_calmStandin by the first data row that needs it, and reused by the
    // rows after it.
    QString m_calmToken;
    // Owns the clients whose raw pointers the tests use. Each sits behind its own unique_ptr, so a
    // pointer stays valid when a second client is added and the vector grows; it ends with
    // clear().
    std::vector<std::unique_ptr<SocketIoClient>> m_clients;

    // Makes a client for the /writing namespace and keeps it in m_clients. Construction alone
    // starts the connection: the tests attach their spies after this returns, then wait for
    // `connected` without asking for a connection. Tests that pass an authProvider leave `token`
    // empty, so a session that connects shows that the provider's token was used.
    SocketIoClient *client(const QStringList &transports, const QString &token, bool forceNew = true,
        std::function<QJsonObject()> authProvider = {})
    {
        SocketIoOptions options;
        options.transports = transports;
        options.forceNew = forceNew;
        options.auth = QJsonObject{{QStringLiteral("token"), token}};
        options.authProvider = std::move(authProvider);
        // Quick reconnections keep the test short; the doubling and its jitter are the codec test's.
        options.reconnection.minimum = std::chrono::milliseconds(50);
        // The tests that prove no reconnection happens wait 400 ms, twice this maximum. Raising it
        // means lengthening those waits too, or they would pass without proving anything.
        options.reconnection.maximum = std::chrono::milliseconds(200);
        m_clients.push_back(std::make_unique<SocketIoClient>(m_standin->url(QStringLiteral("/writing")), options));
        return m_clients.back().get();
    }

    // Asks the server afresh on each call, so inside a QTRY macro each retry sees the current
    // state. The answer has one object per socket, with fields such as `transport`, `engineId` and
    // `learnerId`.
    QJsonArray serverSockets() { return m_standin->request("GET", QStringLiteral("/__control/sockets")).toArray(); }

    // Gives a test one row per way of connecting. Tests that do not care which transport is used
    // in the end simply leave the `settled` column unfetched.
    static void addTransportColumns()
    {
        QTest::addColumn<QStringList>("transports");
        QTest::addColumn<QString>("settled"); // the transport the server sees once all is done
        QTest::newRow("websocket") << QStringList{"websocket"} << QStringLiteral("websocket");
        QTest::newRow("polling") << QStringList{"polling"} << QStringLiteral("polling");
        // The client starts on polling and upgrades, so the server reports polling for a while
        // before it reports websocket. Comparisons with `settled` have to retry for that reason.
        QTest::newRow("polling then websocket") << QStringList{"polling", "websocket"} << QStringLiteral("websocket");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // With a machine factor of 1, a client may go 300 + 200 = 500 ms without a ping before it
        // must call the connection dead.
        m_standin = std::make_unique<test::StandinProcess>(
            QMap<QString, QString>{{QStringLiteral("STANDIN_PING_INTERVAL_MS"), QString::number(test::scaledMs(300))},
                {QStringLiteral("STANDIN_PING_TIMEOUT_MS"), QString::number(test::scaledMs(200))}});
        QVERIFY2(m_standin->port() > 0, "the stand-in did not start");
        m_token = m_standin->signIn();
        QVERIFY(!m_token.isEmpty());
    }

    // Qt Test runs this after each data row, including one that failed. The order counts: the
    // clients go first, so that none of them is left to reconnect after the reset, and then the
    // wait lets the server finish dropping their sockets.
    void cleanup()
    {
        m_clients.clear();
        m_standin->request("POST", QStringLiteral("/__control/sockets/reset"));
        QTRY_COMPARE_WITH_TIMEOUT(serverSockets().size(), 0, clientWait);
    }

    void connectsAndReceivesEvents_data() { addTransportColumns(); }
    void connectsAndReceivesEvents()
    {
        QFETCH(QStringList, transports);
        QFETCH(QString, settled);
        SocketIoClient *socket = client(transports, m_token);
        QSignalSpy connected(socket, &SocketIoClient::connected);
        QSignalSpy events(socket, &SocketIoClient::eventReceived);
        QVERIFY(connected.wait(clientWait));
        QVERIFY(socket->isConnected());
        QVERIFY(!socket->id().isEmpty());
        // `connected` can arrive while the session still runs over polling. Waiting for the
        // settled transport makes sure that, in the upgrade row, the events below travel over the
        // WebSocket.
        QTRY_COMPARE_WITH_TIMEOUT(
            serverSockets().first().toObject().value(QStringLiteral("transport")).toString(), settled, clientWait);

        const QJsonObject correction{{"attemptId", "a1"}, {"status", "completed"}, {"score", 84},
            {"feedback", "Gute Struktur. Achten Sie auf die Anrede."}};
        // The entries of `args` become the event's arguments. The client's signal carries the
        // event name as its first value and all the arguments as one array in its second.
        m_standin->request("POST", QStringLiteral("/__control/sockets/emit"),
            QJsonObject{{"namespace", "/writing"}, {"event", "correction_ready"}, {"args", QJsonArray{correction}}});
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), 1, clientWait);
        QCOMPARE(events.first().at(0).toString(), QStringLiteral("correction_ready"));
        QCOMPARE(events.first().at(1).toJsonArray(), QJsonArray{correction});

        // Many events in a row arrive whole and in order, also across polling bodies.
        for (int i = 0; i < 20; ++i) {
            m_standin->request("POST", QStringLiteral("/__control/sockets/emit"),
                QJsonObject{{"namespace", "/writing"}, {"event", "n"}, {"args", QJsonArray{i}}});
        }
        // Twenty numbered events on top of the correction make 21, which is also why the loop
        // below reads index i + 1: event 0 is at index 1, event 19 at index 20.
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), 21, clientWait);
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(events.at(i + 1).at(1).toJsonArray(), QJsonArray{i});
        }
    }

    // Extra headers go with the handshake on every transport; without any, none is sent.
    void extraHeadersReachTheServer_data() { addTransportColumns(); }
    void extraHeadersReachTheServer()
    {
        QFETCH(QStringList, transports);
        // Builds its options by hand because client() has no parameter for headers. The client
        // still goes into m_clients, so the usual cleanup covers it.
        SocketIoOptions options;
        options.transports = transports;
        options.forceNew = true;
        options.auth = QJsonObject{{QStringLiteral("token"), m_token}};
        options.extraHeaders = {{"X-Requested-With", "XMLHttpRequest"}};
        m_clients.push_back(std::make_unique<SocketIoClient>(m_standin->url(QStringLiteral("/writing")), options));
        QSignalSpy connected(m_clients.back().get(), &SocketIoClient::connected);
        QVERIFY(connected.wait(clientWait));
        QCOMPARE(serverSockets().first().toObject().value(QStringLiteral("requestedWith")).toString(),
            QStringLiteral("XMLHttpRequest"));
        // The first client must be gone from the server before the second connects. Otherwise
        // first() could return the old socket, which did carry the header.
        m_clients.clear();
        QTRY_COMPARE_WITH_TIMEOUT(serverSockets().size(), 0, clientWait);
        SocketIoClient *plain = client(transports, m_token);
        QSignalSpy plainConnected(plain, &SocketIoClient::connected);
        QVERIFY(plainConnected.wait(clientWait));
        // isNull() is true for an explicit JSON null only; a missing key would be undefined and
        // fail here. The check therefore also proves that the server reports the field at all.
        QVERIFY(serverSockets().first().toObject().value(QStringLiteral("requestedWith")).isNull());
    }

    // A refused CONNECT is asked again on the backoff, with the auth read anew each time: once the
    // token is one the server honours, the namespace connects.
    void refusedTokenIsAskedAgainWithTheCurrentAuth_data() { addTransportColumns(); }
    void refusedTokenIsAskedAgainWithTheCurrentAuth()
    {
        QFETCH(QStringList, transports);
        // Shared between the test and the provider, so assigning to it changes what the next
        // CONNECT sends. The client lives until cleanup(), after this function has returned, so a
        // captured reference to a local would dangle.
        auto token = std::make_shared<QString>(QStringLiteral("access.unknown"));
        SocketIoClient *socket = client(transports, {}, true, [token] {
            return QJsonObject{{QStringLiteral("token"), *token}};
        });
        QSignalSpy refused(socket, &SocketIoClient::connectError);
        QSignalSpy connected(socket, &SocketIoClient::connected);
        // A single refusal would only show that the token was judged. The second one shows that
        // the client asked again by itself.
        QTRY_VERIFY_WITH_TIMEOUT(refused.size() >= 2, clientWait);
        QCOMPARE(refused.first().at(0).toString(), QStringLiteral("unauthorized"));
        QVERIFY(!socket->isConnected());
        // Not connected but active is the state between attempts: the client still means to
        // connect.
        QVERIFY(socket->isActive());
        QCOMPARE(connected.size(), 0);

        *token = m_token;
        QVERIFY(connected.wait(clientWait));
        // The refused attempts must not have left sockets behind on the server, so only the
        // accepted one counts.
        QCOMPARE(serverSockets().size(), 1);
    }

    // Every reconnection reads the auth again: the token the provider gives after a lost
    // connection is the one the server judges.
    void lostConnectionReconnectsWithTheCurrentAuth_data() { addTransportColumns(); }
    void lostConnectionReconnectsWithTheCurrentAuth()
    {
        QFETCH(QStringList, transports);
        auto token = std::make_shared<QString>(m_token);
        SocketIoClient *socket = client(transports, {}, true, [token] {
            return QJsonObject{{QStringLiteral("token"), *token}};
        });
        QSignalSpy connected(socket, &SocketIoClient::connected);
        QSignalSpy disconnected(socket, &SocketIoClient::disconnected);
        QSignalSpy refused(socket, &SocketIoClient::connectError);
        QVERIFY(connected.wait(clientWait));
        const QString firstId = socket->id();

        *token = QStringLiteral("access.unknown");
        m_standin->request("POST", QStringLiteral("/__control/sockets/drop"), QJsonObject{{"namespace", "/writing"}});
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, clientWait);
        QCOMPARE(disconnected.first().at(0).toString(), QStringLiteral("transport close"));
        // The reconnection carried the new token, which the server refused.
        QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), clientWait);
        QCOMPARE(refused.first().at(0).toString(), QStringLiteral("unauthorized"));

        *token = m_token;
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, clientWait);
        // A reconnection is a new session with a new id, so anything the server had tied to the
        // old id does not carry over.
        QVERIFY(socket->id() != firstId);
        QCOMPARE(serverSockets().size(), 1);
        QCOMPARE(serverSockets().first().toObject().value(QStringLiteral("learnerId")).toString(),
            QStringLiteral("learner-mira-hoffmann"));
    }

    void serverDisconnectOfTheNamespaceIsFinal()
    {
        SocketIoClient *socket = client({QStringLiteral("websocket")}, m_token);
        QSignalSpy connected(socket, &SocketIoClient::connected);
        QSignalSpy disconnected(socket, &SocketIoClient::disconnected);
        QVERIFY(connected.wait(clientWait));
        // The mode `namespace` makes the server end the namespace instead of the connection. The
        // client reports that with a different reason and does not reconnect on its own.
        m_standin->request("POST", QStringLiteral("/__control/sockets/drop"),
            QJsonObject{{"namespace", "/writing"}, {"mode", "namespace"}});
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, clientWait);
        QCOMPARE(disconnected.first().at(0).toString(), QStringLiteral("io server disconnect"));
        // Reconnection waits are at most 200 ms here, so a retry scheduled by mistake would have
        // come within these 400 ms.
        QTest::qWait(400);
        QCOMPARE(connected.size(), 1);
        // Asked again, it connects again.
        socket->connectToServer();
        QVERIFY(connected.wait(clientWait));
    }

    void forceNewOpensConnectionsOfTheirOwn_data() { addTransportColumns(); }
    void forceNewOpensConnectionsOfTheirOwn()
    {
        QFETCH(QStringList, transports);
        SocketIoClient *first = client(transports, m_token);
        SocketIoClient *second = client(transports, m_token);
        QSignalSpy firstConnected(first, &SocketIoClient::connected);
        QSignalSpy secondConnected(second, &SocketIoClient::connected);
        QTRY_COMPARE_WITH_TIMEOUT(firstConnected.size() + secondConnected.size(), 2, clientWait);
        // Two sockets for the same URL could share one manager and one connection. Different
        // managers show the separation on the client's side, and the different engine ids below
        // show it on the server's.
        QVERIFY(first->manager() != second->manager());
        const QJsonArray sockets = serverSockets();
        QCOMPARE(sockets.size(), 2);
        QVERIFY(sockets.at(0).toObject().value(QStringLiteral("engineId"))
            != sockets.at(1).toObject().value(QStringLiteral("engineId")));
    }

    void silencePastThePingTimeoutReconnects_data() { addTransportColumns(); }
    void silencePastThePingTimeoutReconnects()
    {
        QFETCH(QStringList, transports);
        QFETCH(QString, settled);
        SocketIoClient *socket = client(transports, m_token);
        QSignalSpy connected(socket, &SocketIoClient::connected);
        QSignalSpy disconnected(socket, &SocketIoClient::disconnected);
        QVERIFY(connected.wait(clientWait));
        // The upgrade has to be over before the server goes silent, so that each row tests silence
        // on the transport it names.
        QTRY_COMPARE_WITH_TIMEOUT(
            serverSockets().first().toObject().value(QStringLiteral("transport")).toString(), settled, clientWait);
        // Answered pings keep it connected past several intervals.
        QTest::qWait(test::scaledMs(1000));
        // The 1000 ms cover three pings at 300 ms and are twice the 500 ms after which silence
        // counts as a timeout. Had the pings gone unnoticed, the client would have disconnected by
        // now.
        QCOMPARE(disconnected.size(), 0);

        m_standin->request(
            "POST", QStringLiteral("/__control/sockets/silence"), QJsonObject{{"namespace", "/writing"}});
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, clientWait);
        // The reason tells that the client's own clock ended the session. A connection closed by
        // the server would read `transport close`.
        QCOMPARE(disconnected.first().at(0).toString(), QStringLiteral("ping timeout"));
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, clientWait);
    }

    void pollingUpgradesToWebSocket()
    {
        SocketIoClient *socket = client({QStringLiteral("polling"), QStringLiteral("websocket")}, m_token);
        QSignalSpy connected(socket, &SocketIoClient::connected);
        QVERIFY(connected.wait(clientWait));
        EngineIoConnection *engine = socket->manager()->engine();
        QVERIFY(engine);
        // The upgrade may already be complete when `connected` is handled, and waiting for a
        // signal that has passed would only time out. No event loop runs between this check and
        // the spy's creation, so the signal cannot slip through between them.
        if (engine->transportName() == u"polling") {
            QSignalSpy upgraded(engine, &EngineIoConnection::upgraded);
            QVERIFY(upgraded.wait(clientWait));
            QCOMPARE(upgraded.first().at(0).toString(), QStringLiteral("websocket"));
        }
        QCOMPARE(engine->transportName(), QStringLiteral("websocket"));
        // The list comes from the server's open packet, which was received over polling. It offers
        // websocket as the one transport to move to.
        QCOMPARE(engine->handshake().upgrades, QStringList{QStringLiteral("websocket")});
    }

    // The frames are Socket.IO packets without the Engine.IO message type in front. The last row
    // shows it: the error for `9` names a Socket.IO type, while a bare Engine.IO frame would have
    // been refused one layer lower with another text.
    void malformedFrameIsReportedAndTheConnectionMadeAgain_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("error");
        QTest::newRow("broken json") << QStringLiteral("2/writing,[\"correction_ready\",{")
                                     << QStringLiteral("the Socket.IO packet's data is not JSON");
        QTest::newRow("binary attachment") << QStringLiteral("51-/writing,[\"x\",{\"_placeholder\":true,\"num\":0}]")
                                           << QStringLiteral("binary attachments are not supported");
        QTest::newRow("unknown type") << QStringLiteral("9") << QStringLiteral("unknown Socket.IO packet type \"9\"");
    }
    void malformedFrameIsReportedAndTheConnectionMadeAgain()
    {
        QFETCH(QString, frame);
        QFETCH(QString, error);
        SocketIoClient *socket = client({QStringLiteral("websocket")}, m_token);
        QSignalSpy connected(socket, &SocketIoClient::connected);
        QSignalSpy disconnected(socket, &SocketIoClient::disconnected);
        QSignalSpy protocolErrors(socket, &SocketIoClient::protocolError);
        QVERIFY(connected.wait(clientWait));
        m_standin->request(
            "POST", QStringLiteral("/__control/sockets/raw"), QJsonObject{{"namespace", "/writing"}, {"frame", frame}});
        QTRY_COMPARE_WITH_TIMEOUT(protocolErrors.size(), 1, clientWait);
        QCOMPARE(protocolErrors.first().at(0).toString(), error);
        // One unreadable frame costs the whole connection, not just that packet. The session ends
        // with `parse error`, and the usual reconnection then brings a fresh one.
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, clientWait);
        QCOMPARE(disconnected.first().at(0).toString(), QStringLiteral("parse error"));
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, clientWait);
    }

    void clientDisconnectIsFinal()
    {
        SocketIoClient *socket = client({QStringLiteral("websocket")}, m_token);
        QSignalSpy connected(socket, &SocketIoClient::connected);
        QSignalSpy disconnected(socket, &SocketIoClient::disconnected);
        QVERIFY(connected.wait(clientWait));
        socket->disconnectFromServer();
        // Compared without waiting: `disconnected` is emitted inside disconnectFromServer(),
        // before it returns.
        QCOMPARE(disconnected.size(), 1);
        QCOMPARE(disconnected.first().at(0).toString(), QStringLiteral("io client disconnect"));
        QTRY_COMPARE_WITH_TIMEOUT(serverSockets().size(), 0, clientWait);
        // Twice the longest reconnection wait, so a client that still tried to come back would be
        // caught by the count below.
        QTest::qWait(400);
        QCOMPARE(connected.size(), 1);
    }

    // Events emitted just before a disconnect reach the server whole and in order, and the session
    // ends, whatever the transport is doing at that moment and though the socket is destroyed at
    // once: over WebSocket; over polling, where the first event's POST is still in flight when the
    // rest and the close follow (the server refuses a second POST while one is open); while
    // polling is paused for the upgrade; after the upgrade.
    void eventsEmittedBeforeADisconnectReachTheServer_data()
    {
        QTest::addColumn<QStringList>("transports");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("moment"); // "connected", "upgrading" or "upgraded"
        QTest::addColumn<int>("padding"); // characters added to each event
        const QStringList both{"polling", "websocket"};
        QTest::newRow("websocket") << QStringList{"websocket"} << 5 << "connected" << 0;
        // Five events of 150000 characters each come to more than 750000 characters, so here the
        // disconnect follows a large amount of unsent data.
        QTest::newRow("websocket, large events") << QStringList{"websocket"} << 5 << "connected" << 150000;
        QTest::newRow("polling, one event") << QStringList{"polling"} << 1 << "connected" << 0;
        QTest::newRow("polling, events behind a write in flight") << QStringList{"polling"} << 5 << "connected" << 0;
        QTest::newRow("polling, large events") << QStringList{"polling"} << 5 << "connected" << 150000;
        QTest::newRow("polling paused for the upgrade") << both << 5 << "upgrading" << 0;
        QTest::newRow("upgraded to websocket") << both << 5 << "upgraded" << 0;
    }
    void eventsEmittedBeforeADisconnectReachTheServer()
    {
        QFETCH(QStringList, transports);
        QFETCH(int, count);
        QFETCH(QString, moment);
        QFETCH(int, padding);
        const int wait = test::scaledMs(clientWait);
        // Started by the first row that gets here and kept for the others. If the start fails, the
        // pointer stays set and later rows skip this block, which is why the token is checked
        // outside it for each row.
        if (!m_calmStandin) {
            m_calmStandin = std::make_unique<test::StandinProcess>(QMap<QString, QString>{});
            QVERIFY2(m_calmStandin->port() > 0, "the stand-in did not start");
            m_calmToken = m_calmStandin->signIn();
        }
        QVERIFY(!m_calmToken.isEmpty());
        test::StandinProcess &standin = *m_calmStandin;
        const QUrl url = standin.url(QStringLiteral("/speaking-room"));
        // Held here and not in m_clients because the test destroys the socket itself, in the
        // middle of the run.
        std::unique_ptr<SocketIoClient> socket;
        QString socketId;
        bool done = false;
        // Emits the numbered events, disconnects and destroys the socket without returning to the
        // event loop in between, so nothing can be sent at leisure. The id is read first, since
        // the socket is gone when the server's log is searched for it.
        const auto emitAndGo = [&] {
            socketId = socket->id();
            for (int i = 0; i < count; ++i) {
                socket->emitEvent(
                    QStringLiteral("n"), QJsonArray{QJsonObject{{"i", i}, {"pad", QString(padding, u'x')}}});
            }
            socket->disconnectFromServer();
            socket.reset();
            done = true;
        };
        SocketIoOptions options;
        options.transports = transports;
        options.forceNew = true;
        options.auth = QJsonObject{{QStringLiteral("token"), m_calmToken}};
        std::function<void()> openProbe;
        // Only this row needs to steer the transports. The factory wraps each real one, so that
        // the test chooses when the WebSocket opens and gets called when polling is paused.
        if (moment == u"upgrading") {
            options.transportFactory = [&](const QString &name, TransportSettings settings) {
                auto transport = std::make_unique<WatchedTransport>(makeTransport(name, std::move(settings)));
                if (name == u"websocket") {
                    // The upgrade waits for the namespace: the events must be the socket's to send.
                    transport->opening = [&](std::function<void()> open) { openProbe = std::move(open); };
                } else {
                    // The polling transport is paused once the WebSocket has proved usable, so
                    // emitAndGo runs inside that pause. The events then fall in the gap where
                    // polling may no longer write and the WebSocket has not yet taken over.
                    transport->pausing = emitAndGo;
                }
                return transport;
            };
        }
        socket = std::make_unique<SocketIoClient>(url, options);
        QSignalSpy connected(socket.get(), &SocketIoClient::connected);
        QVERIFY(connected.wait(wait));
        if (moment == u"upgrading") {
            // The hook stores the call as soon as the connection tries to open the WebSocket. By
            // then `connected` has been seen, so the socket has a namespace to send its events to.
            QTRY_VERIFY_WITH_TIMEOUT(openProbe, clientWait);
            // Taken out of the variable before it is called, so the WebSocket is opened once. The
            // rest happens in the event loop and ends with `done`.
            std::exchange(openProbe, nullptr)();
            QTRY_VERIFY_WITH_TIMEOUT(done, clientWait);
        } else {
            if (moment == u"upgraded") {
                // The condition is evaluated again and again while the event loop runs, so the
                // engine pointer is fetched and checked for null each time.
                QTRY_VERIFY_WITH_TIMEOUT(
                    socket->manager()->engine() && socket->manager()->engine()->transportName() == u"websocket",
                    clientWait);
            }
            emitAndGo();
        }

        const auto received = [&] {
            QList<int> numbers;
            const QJsonArray events
                = standin.request("GET", QStringLiteral("/__control/rooms/events?event=n")).toArray();
            for (const QJsonValue &entry : events) {
                if (entry[QStringLiteral("socketId")].toString() == socketId) {
                    numbers << entry[QStringLiteral("payload")][QStringLiteral("i")].toInt();
                }
            }
            return numbers;
        };
        QList<int> expected;
        for (int i = 0; i < count; ++i) {
            expected << i;
        }
        // Comparing whole lists catches loss, duplicates and wrong order at once. For five events
        // the server must have exactly 0, 1, 2, 3, 4.
        QTRY_COMPARE_WITH_TIMEOUT(received(), expected, clientWait);
        QTRY_COMPARE_WITH_TIMEOUT(
            standin.request("GET", QStringLiteral("/__control/sockets?namespace=/speaking-room")).toArray().size(), 0,
            clientWait);
    }

    void unreachableServerReportsAndKeepsTrying()
    {
        SocketIoOptions options;
        options.transports = {QStringLiteral("websocket")};
        options.auth = QJsonObject{{QStringLiteral("token"), m_token}};
        options.reconnection.minimum = std::chrono::milliseconds(50);
        options.reconnection.maximum = std::chrono::milliseconds(100);
        // A port nobody listens on: the stand-in's, after it has let go of it, is not safe to assume;
        // port 1 on loopback refuses.
        SocketIoClient socket(QUrl(QStringLiteral("http://127.0.0.1:1/writing")), options);
        QSignalSpy errors(&socket, &SocketIoClient::connectError);
        // Two errors mean that at least one retry followed the first failure.
        QTRY_VERIFY_WITH_TIMEOUT(errors.size() >= 2, clientWait);
        // Only checked for being present, since the wording of a refused connection depends on the
        // platform.
        QVERIFY(!errors.first().at(0).toString().isEmpty());
        QVERIFY(socket.isActive());
    }
};

// Creates the application object whose event loop the network code and the spies need, then runs
// the private slots. The class is declared in this source file, so its moc output has to be
// included below.
QTEST_MAIN(TestSocketIoClient)
#include "tst_socket_io_client.moc"
