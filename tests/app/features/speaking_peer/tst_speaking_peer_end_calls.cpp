// Calls whose room ends, with the real WebRTC engine inside the private network namespace: the
// app's call controller in this process, as host or as guest, and the test-only peer program on
// the other side, against a stand-in of the test's own.
// - The server ends the room sockets' place in the namespace (socket.io's "io server disconnect",
//   after which a client does not come back by itself): both sides hear it as the room's end; the
//   app's call ends with its text and goes no further (its hosted room is not resumed into).
// - A room that ended (the host hangs up, the host's grace runs out, the room expires) lets the
//   app's room socket go: once the peer program is gone, the server holds no room socket.
// Every wait is bounded.

#include "app_call_host.h"
#include "peer_program_process.h"

#include <QGuiApplication>
#include <QtTest>

using namespace vesk;
using vesk::test::AppHost;
using vesk::test::devices;
using vesk::test::PeerProcess;

namespace {

constexpr int mediaTimeoutMs = 30000;

} // namespace

class TestSpeakingPeerEndCalls : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;

    QJsonValue control(const QString &action, const QJsonObject &body)
    {
        return m_standin->request("POST", QStringLiteral("/__control/rooms/") + action, body);
    }
    // How many room sockets the server holds.
    [[nodiscard]] int roomSockets()
    {
        return int(
            m_standin->request("GET", QStringLiteral("/__control/sockets?namespace=/speaking-room")).toArray().size());
    }
    [[nodiscard]] static bool talking(const AppHost &app)
    {
        const SpeakingPeerCallState &state = app.call->state();
        return state.isRemoteStreamReady && state.remoteAudioTrackCount >= 1 && state.remoteVideoTrackCount >= 1;
    }
    [[nodiscard]] static bool ended(const AppHost &app, const QString &key)
    {
        const SpeakingPeerCallState &state = app.call->state();
        return state.shouldNavigateToEntry && state.feedbackMessageKey == key;
    }

    // A call between the app and the peer program, talking: the app hosts, or the peer program does
    // and the app joins. The room id.
    QString startCall(AppHost &app, std::unique_ptr<PeerProcess> &peer, bool appHosts)
    {
        const QString server = m_standin->url().toString();
        QString roomId;
        if (appHosts) {
            roomId = app.hostARoom();
            peer = std::make_unique<PeerProcess>(server, test::newPeerScope(QStringLiteral("guest")),
                QStringLiteral("guest"), QStringList{QStringLiteral("--room"), roomId}, 150);
        } else {
            peer = std::make_unique<PeerProcess>(
                server, test::newPeerScope(QStringLiteral("host")), QStringLiteral("host"), QStringList{}, 150);
            const auto created = peer->waitFor(QStringLiteral("roomCreated"), 30000);
            if (!created)
                return {};
            roomId = created->value(QStringLiteral("roomId")).toString();
            if (!test::waitForHost(*m_standin, roomId))
                return {};
            app.joinARoom(roomId);
        }
        return roomId;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString unavailable = qEnvironmentVariable("VESK_NETNS_UNAVAILABLE");
        if (!unavailable.isEmpty())
            QSKIP(qPrintable(QStringLiteral("needs a private network namespace: %1").arg(unavailable)));
        QString problem;
        m_standin = test::startNamespaceStandin(&problem);
        QVERIFY2(m_standin, qPrintable(problem));
    }
    void init() { QVERIFY2(test::resetRooms(*m_standin), "a room socket of an earlier case stayed open"); }
    void cleanupTestCase() { m_standin.reset(); }

    void theServerEndsTheRoomsConnection_data()
    {
        QTest::addColumn<bool>("appHosts");
        QTest::newRow("the app hosts") << true;
        QTest::newRow("the app is the guest") << false;
    }
    void theServerEndsTheRoomsConnection()
    {
        QFETCH(bool, appHosts);
        AppHost app(*m_standin, devices(true, true));
        std::unique_ptr<PeerProcess> peer;
        const QString roomId = startCall(app, peer, appHosts);
        QVERIFY2(!roomId.isEmpty(), qPrintable(peer->transcript()));
        QTRY_VERIFY2_WITH_TIMEOUT(
            talking(app), qPrintable(app.describe() + QLatin1Char('\n') + peer->transcript()), mediaTimeoutMs);
        const int mark = peer->mark();

        QCOMPARE(m_standin
                     ->request("POST", QStringLiteral("/__control/sockets/drop"),
                         QJsonObject{{"namespace", "/speaking-room"}, {"mode", "namespace"}})
                     .toObject(),
            (QJsonObject{{"dropped", 2}}));

        // Both sides learn that the room is over: the app's call ends with its text, the other
        // side's socket client tells its watchers.
        QTRY_VERIFY2_WITH_TIMEOUT(ended(app, QStringLiteral("speakingPeerSessionEnded")),
            qPrintable(app.describe() + QLatin1Char('\n') + peer->transcript()), 15000);
        QVERIFY2(peer->heardRoomEvent(QStringLiteral("RoomEnded"), 15000, mark), qPrintable(peer->transcript()));
        QVERIFY(!app.call->state().isWaitingForHostReconnect && !app.call->state().isWaitingForGuestReconnect);
        // Nothing connects again by itself, and the app's hosted room is not gone back into.
        QCOMPARE(roomSockets(), 0);
        if (appHosts)
            QVERIFY(!test::awaitTask(app.sessions->tryResumeActiveHostSession()).has_value());

        peer->leave();
        QVERIFY2(peer->finished(15000), qPrintable(peer->transcript()));
        QCOMPARE(roomSockets(), 0);
    }

    void anEndedRoomLetsItsSocketGo_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("appHosts");
        // The server's expiry comes long before the app's own watch (which knows the first expiry).
        QTest::newRow("the host hangs up") << "hang-up" << false;
        QTest::newRow("the host's grace runs out") << "grace" << false;
        QTest::newRow("the room expires, the app hosting") << "expiry" << true;
        QTest::newRow("the room expires, the app the guest") << "expiry" << false;
    }
    void anEndedRoomLetsItsSocketGo()
    {
        QFETCH(QString, ending);
        QFETCH(bool, appHosts);
        AppHost app(*m_standin, devices(true, true));
        std::unique_ptr<PeerProcess> peer;
        const QString roomId = startCall(app, peer, appHosts);
        QVERIFY2(!roomId.isEmpty(), qPrintable(peer->transcript()));
        QTRY_VERIFY2_WITH_TIMEOUT(
            talking(app), qPrintable(app.describe() + QLatin1Char('\n') + peer->transcript()), mediaTimeoutMs);

        if (ending == QLatin1String("hang-up")) {
            peer->leave();
            QVERIFY2(peer->finished(15000), qPrintable(peer->transcript()));
        } else if (ending == QLatin1String("grace")) {
            QCOMPARE(control(QStringLiteral("grace"), {{"seconds", 1}}).toObject(), (QJsonObject{{"ok", true}}));
            peer->command("drop");
            QVERIFY2(peer->waitFor(QStringLiteral("socketDropped"), 15000), qPrintable(peer->transcript()));
        } else {
            QCOMPARE(control(QStringLiteral("expire"), {{"roomId", roomId}, {"inSeconds", 0}}).toObject(),
                (QJsonObject{{"ok", true}}));
        }
        QTRY_VERIFY2_WITH_TIMEOUT(ended(app, QStringLiteral("speakingPeerSessionEnded")),
            qPrintable(app.describe() + QLatin1Char('\n') + peer->transcript()), 15000);

        // With the other side gone too, the server holds no room socket: the app let its own go.
        peer->leave();
        QVERIFY2(peer->finished(15000), qPrintable(peer->transcript()));
        QTRY_COMPARE_WITH_TIMEOUT(roomSockets(), 0, 10000);
        QVERIFY(app.call->state().shouldNavigateToEntry);
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    TestSpeakingPeerEndCalls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speaking_peer_end_calls.moc"
