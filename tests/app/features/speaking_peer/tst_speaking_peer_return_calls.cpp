// Both sides of a call away and back, with the real WebRTC engine inside the private network
// namespace: the app's call controller in this process hosts a room of a stand-in of the test's
// own, and the test-only peer program is its guest. The stand-in cuts both room sockets, one after
// the other or at once; each comes back by itself and the call starts again on its side, as the
// call page does. The stand-in holds the side that is to come back second away until the first is
// back. Whichever comes back first, and whether or not the host heard its guest go, the two see
// and hear each other again on a new connection. Every wait is bounded.

#include "app_call_host.h"
#include "peer_program_process.h"

#include <QGuiApplication>
#include <QtTest>

using namespace vesk;
using vesk::test::AppHost;
using vesk::test::devices;
using vesk::test::hasAudioAndVideo;
using vesk::test::PeerProcess;

namespace {

constexpr int mediaTimeoutMs = 30000;
// Half a second of the partner's tone: sound that really flows on the new connection.
constexpr qint64 heard = 24000;

bool anyLine(const QJsonObject &)
{
    return true;
}

} // namespace

class TestSpeakingPeerReturnCalls : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;

    QJsonValue control(const QString &action, const QJsonObject &body)
    {
        return m_standin->request("POST", QStringLiteral("/__control/rooms/") + action, body);
    }
    // The room as the stand-in sees it (an empty object once it is closed).
    [[nodiscard]] QJsonObject room(const QString &roomId)
    {
        for (const QJsonValue &entry : m_standin->request("GET", QStringLiteral("/__control/rooms")).toArray())
            if (entry.toObject().value(QStringLiteral("roomId")).toString() == roomId)
                return entry.toObject();
        return {};
    }
    [[nodiscard]] bool hostIn(const QString &roomId) { return room(roomId).value(QStringLiteral("hasHost")).toBool(); }
    [[nodiscard]] bool guestIn(const QString &roomId)
    {
        return room(roomId).value(QStringLiteral("status")).toString() == QLatin1String("active");
    }
    // How many times a socket joined the room with its host token.
    [[nodiscard]] int joinsAsHost(const QString &roomId)
    {
        int joins = 0;
        for (const QJsonValue &entry :
            m_standin->request("GET", QStringLiteral("/__control/rooms/events?event=join-room")).toArray()) {
            const QJsonObject payload = entry.toObject().value(QStringLiteral("payload")).toObject();
            joins += payload.value(QStringLiteral("roomId")).toString() == roomId
                && payload.contains(QStringLiteral("hostToken"));
        }
        return joins;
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

    void bothAwayAndBackTalkAgain_data()
    {
        QTest::addColumn<bool>("hostHearsTheGuestGo");
        QTest::addColumn<bool>("guestBackFirst");
        // The guest's connection goes first and the host hears it: the host waits for its guest
        // when its own connection goes too.
        QTest::newRow("the guest away, then the host; the guest back first") << true << true;
        QTest::newRow("the guest away, then the host; the host back first") << true << false;
        // Both connections cut in one go: neither hears the other go.
        QTest::newRow("both away at once; the guest back first") << false << true;
        QTest::newRow("both away at once; the host back first") << false << false;
    }
    void bothAwayAndBackTalkAgain()
    {
        QFETCH(bool, hostHearsTheGuestGo);
        QFETCH(bool, guestBackFirst);
        AppHost app(*m_standin, devices(true, true));
        const QString roomId = app.hostARoom();
        PeerProcess guest(m_standin->url().toString(), test::newPeerScope(QStringLiteral("guest")),
            QStringLiteral("guest"),
            {QStringLiteral("--room"), roomId, QStringLiteral("--name"), QStringLiteral("Jonas")}, 150);
        const auto talking = [&app] {
            const SpeakingPeerCallState &state = app.call->state();
            return state.isRemoteStreamReady && state.remoteAudioTrackCount >= 1 && state.remoteVideoTrackCount >= 1;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(talking(), qPrintable(guest.transcript()), mediaTimeoutMs);
        QVERIFY2(guest.waitFor(QStringLiteral("frames"), mediaTimeoutMs), qPrintable(guest.transcript()));

        // Both connections go; each comes back by itself, the one that is to come back second
        // only once the first is back.
        const QString later = guestBackFirst ? QStringLiteral("host") : QStringLiteral("guest");
        QCOMPARE(control(QStringLiteral("hold"), {{"roomId", roomId}, {"to", later}}).toObject(),
            (QJsonObject{{"ok", true}}));
        const int hostJoins = joinsAsHost(roomId);
        const int mark = guest.mark();
        if (hostHearsTheGuestGo) {
            QCOMPARE(control(QStringLiteral("hold"), {{"roomId", roomId}, {"to", "guest"}}).toObject(),
                (QJsonObject{{"ok", true}}));
            QCOMPARE(control(QStringLiteral("drop"), {{"roomId", roomId}, {"to", "guest"}}).toObject(),
                (QJsonObject{{"dropped", 1}}));
            QTRY_VERIFY_WITH_TIMEOUT(app.call->state().isWaitingForGuestReconnect, 10000);
            QCOMPARE(control(QStringLiteral("drop"), {{"roomId", roomId}, {"to", "host"}}).toObject(),
                (QJsonObject{{"dropped", 1}}));
            if (guestBackFirst)
                QCOMPARE(control(QStringLiteral("release"), {{"roomId", roomId}, {"to", "guest"}}).toObject(),
                    (QJsonObject{{"released", true}}));
        } else {
            QCOMPARE(m_standin
                         ->request("POST", QStringLiteral("/__control/sockets/drop"),
                             QJsonObject{{"namespace", "/speaking-room"}})
                         .toObject(),
                (QJsonObject{{"dropped", 2}}));
        }
        if (guestBackFirst) {
            // The guest is back in the room while the host is away: its return is told to nobody.
            QVERIFY2(guest.waitFor(QStringLiteral("socketBack"), 15000, anyLine, mark), qPrintable(guest.transcript()));
            QTRY_VERIFY2_WITH_TIMEOUT(guestIn(roomId), qPrintable(guest.transcript()), 15000);
            QVERIFY(!hostIn(roomId));
            QCOMPARE(joinsAsHost(roomId), hostJoins);
        } else {
            // The app's socket joins its room again as it comes back, while the guest is away.
            QTRY_COMPARE_WITH_TIMEOUT(joinsAsHost(roomId), hostJoins + 1, 15000);
            QVERIFY(!guestIn(roomId));
        }
        QCOMPARE(control(QStringLiteral("release"), {{"roomId", roomId}, {"to", later}}).toObject(),
            (QJsonObject{{"released", true}}));

        // Both sides see and hear each other again on a new connection, and neither waits for the
        // other any more.
        QTRY_COMPARE_WITH_TIMEOUT(joinsAsHost(roomId), hostJoins + 1, 15000);
        QVERIFY2(guest.waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs, hasAudioAndVideo, mark)
                && guest.waitFor(QStringLiteral("frames"), mediaTimeoutMs, anyLine, mark),
            qPrintable(app.describe() + QLatin1Char('\n') + guest.transcript()));
        QTRY_VERIFY2_WITH_TIMEOUT(talking() && !app.call->state().isWaitingForGuestReconnect,
            qPrintable(app.describe() + QLatin1Char('\n') + guest.transcript()), mediaTimeoutMs);
        QVERIFY(!app.call->state().isWaitingForHostReconnect);
        QTRY_VERIFY2_WITH_TIMEOUT(app.audibleSamples() > heard, qPrintable(guest.transcript()), mediaTimeoutMs);

        guest.leave();
        QVERIFY2(guest.finished(15000), qPrintable(guest.transcript()));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    TestSpeakingPeerReturnCalls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speaking_peer_return_calls.moc"
