// Two learners in two processes (the test-only peer program: the app's own services and WebRTC
// engine) call each other through a stand-in of the test's own, inside the private network
// namespace: the host opens a room, the guest joins 3 s later, and both must see the other's
// stream with audio and video and decode its frames — round after round, also with the stand-in
// holding every ICE server answer for 300 ms. Then the two leave; a partner that leaves or drops
// is heard by the other. Every wait is bounded: a round that hangs fails.

#include "peer_program_process.h"

#include <memory>

using namespace vesk;

using vesk::test::hasAudioAndVideo;
using vesk::test::newPeerScope;
using vesk::test::PeerProcess;

class TestSpeakingPeerProgramCalls : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;
    QString m_server;

    // The stand-in holds every ICE server answer of the scope for `delayMs`.
    void delayIceServers(const QString &scope, int delayMs)
    {
        const QJsonValue answer = m_standin->request("POST", QStringLiteral("/__scope/%1/__control/fail").arg(scope),
            QJsonObject{
                {"method", "GET"}, {"path", "/api/speaking/rooms/ice-servers"}, {"delayMs", delayMs}, {"times", 100}});
        QVERIFY2(answer.isObject() && !answer.toObject().contains(QStringLiteral("error")),
            qPrintable(QJsonDocument(answer.toObject()).toJson(QJsonDocument::Compact)));
    }

    // One call: the host first, the guest 3 s later; both see and decode the other.
    void oneCall(int round, int iceDelayMs)
    {
        const QString hostScope = newPeerScope(QStringLiteral("host"));
        const QString guestScope = newPeerScope(QStringLiteral("guest"));
        if (iceDelayMs > 0) {
            delayIceServers(hostScope, iceDelayMs);
            delayIceServers(guestScope, iceDelayMs);
            if (QTest::currentTestFailed())
                return;
        }
        PeerProcess host(
            m_server, hostScope, QStringLiteral("host"), {QStringLiteral("--name"), QStringLiteral("Gastgeberin")});
        const auto created = host.waitFor(QStringLiteral("roomCreated"));
        QVERIFY2(created, qPrintable(host.transcript()));
        const QString roomId = created->value(QStringLiteral("roomId")).toString();
        QVERIFY2(test::waitForHost(*m_standin, roomId), qPrintable(host.transcript()));
        QTest::qWait(3000); // the guest comes later: the host offers until someone is there

        PeerProcess guest(m_server, guestScope, QStringLiteral("join"), {QStringLiteral("--room"), roomId});
        for (PeerProcess *peer : {&host, &guest}) {
            const auto started = peer->waitFor(QStringLiteral("callStarted"));
            QVERIFY2(started,
                qPrintable(QStringLiteral("round %1\n%2\n%3").arg(round).arg(host.transcript(), guest.transcript())));
            QVERIFY(!started->value(QStringLiteral("cameraUnavailable")).toBool());
            QVERIFY(!started->value(QStringLiteral("microphoneUnavailable")).toBool());
        }
        for (PeerProcess *peer : {&host, &guest}) {
            QVERIFY2(peer->waitFor(QStringLiteral("remoteStream"), 30000, hasAudioAndVideo),
                qPrintable(QStringLiteral("round %1\n%2\n%3").arg(round).arg(host.transcript(), guest.transcript())));
            QVERIFY2(peer->waitFor(QStringLiteral("frames")),
                qPrintable(QStringLiteral("round %1\n%2\n%3").arg(round).arg(host.transcript(), guest.transcript())));
        }
        QVERIFY2(host.heardRoomEvent(QStringLiteral("ParticipantJoined"), 10000), qPrintable(host.transcript()));

        // The guest leaves first: the host hears it; then the host leaves too.
        guest.leave();
        QVERIFY2(guest.waitFor(QStringLiteral("left"), 15000), qPrintable(guest.transcript()));
        QVERIFY2(guest.finished(15000), qPrintable(guest.transcript()));
        QVERIFY2(host.heardRoomEvent(QStringLiteral("PartnerLeft"), 10000), qPrintable(host.transcript()));
        host.leave();
        QVERIFY2(host.waitFor(QStringLiteral("left"), 15000), qPrintable(host.transcript()));
        QVERIFY2(host.finished(15000), qPrintable(host.transcript()));
    }

    [[nodiscard]] static int rounds()
    {
        return qEnvironmentVariableIntValue("VESK_PEER_ROUNDS") > 0 ? qEnvironmentVariableIntValue("VESK_PEER_ROUNDS")
                                                                    : 20;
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
        m_server = m_standin->url().toString();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void callsInARow_data()
    {
        QTest::addColumn<int>("iceDelayMs");
        QTest::addRow("prompt ICE servers") << 0;
        QTest::addRow("ICE servers held 300 ms") << 300;
    }
    void callsInARow()
    {
        QFETCH(int, iceDelayMs);
        for (int round = 1; round <= rounds(); ++round) {
            oneCall(round, iceDelayMs);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Two learners searching at once are matched: one hosts, the other joins, and they see each other.
    void twoLearnersMeetInTheLobby()
    {
        PeerProcess first(m_server, QStringLiteral("lobby"), {QStringLiteral("--name"), QStringLiteral("Anna")});
        PeerProcess second(m_server, QStringLiteral("lobby"), {QStringLiteral("--name"), QStringLiteral("Ben")});
        QStringList roles;
        QStringList rooms;
        for (PeerProcess *peer : {&first, &second}) {
            const auto matched = peer->waitFor(QStringLiteral("matched"));
            QVERIFY2(matched, qPrintable(first.transcript() + QLatin1Char('\n') + second.transcript()));
            roles << matched->value(QStringLiteral("role")).toString();
            rooms << matched->value(QStringLiteral("roomId")).toString();
        }
        roles.sort();
        QCOMPARE(roles, (QStringList{"guest", "host"}));
        QCOMPARE(rooms.constFirst(), rooms.constLast());
        for (PeerProcess *peer : {&first, &second}) {
            QVERIFY2(peer->waitFor(QStringLiteral("remoteStream"), 30000, hasAudioAndVideo)
                    && peer->waitFor(QStringLiteral("frames")),
                qPrintable(first.transcript() + QLatin1Char('\n') + second.transcript()));
        }
    }

    // A partner whose connection is lost is heard as gone.
    void aPartnerWhoDropsIsHeard()
    {
        PeerProcess host(m_server, QStringLiteral("host"));
        const auto created = host.waitFor(QStringLiteral("roomCreated"));
        QVERIFY2(created, qPrintable(host.transcript()));
        QVERIFY2(test::waitForHost(*m_standin, created->value(QStringLiteral("roomId")).toString()),
            qPrintable(host.transcript()));
        PeerProcess guest(m_server, QStringLiteral("join"),
            {QStringLiteral("--room"), created->value(QStringLiteral("roomId")).toString(),
                QStringLiteral("--drop-after"), QStringLiteral("1")});
        QVERIFY2(guest.waitFor(QStringLiteral("dropped")), qPrintable(guest.transcript()));
        QVERIFY2(host.heardRoomEvent(QStringLiteral("GuestDisconnected"), 20000), qPrintable(host.transcript()));
    }
};

QTEST_MAIN(TestSpeakingPeerProgramCalls)
#include "tst_speaking_peer_program_calls.moc"
