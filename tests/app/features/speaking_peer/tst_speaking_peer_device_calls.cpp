// Calls whose devices are missing or switched off, with the real WebRTC engine inside the private
// network namespace: the app's call controller in this process hosts a room of a stand-in of the
// test's own (GStreamer with test patterns: a 440 Hz tone and a moving ball, or no device at all),
// and the test-only peer program joins as the guest. Sound is proven by the samples of the tone
// each side decodes, not by track counts.
// - A missing microphone or camera on either side: the call connects with what there is, the side
//   without the device says so and shows it off, the other side sees the partner's device off.
// - A camera that cannot be opened, a microphone that breaks down mid-call: the call says so,
//   shows it off and goes on with the other device.
// - Neither side with any device: the call still connects, receiving only; each side sees the
//   other's devices off, and the topic comes to both.
// - Muted, the partner leaves and comes back, unmuted: the partner hears the app again.
// Every wait is bounded.

#include "app_call_host.h"
#include "peer_program_process.h"

#include <QGuiApplication>
#include <QtTest>

using namespace vesk;
using vesk::test::AppHost;
using vesk::test::awaitTask;
using vesk::test::devices;
using vesk::test::PeerProcess;

namespace {

constexpr int mediaTimeoutMs = 30000;
// Half a second of the tone: sound that really flows, not a stray packet.
constexpr qint64 heard = 24000;

QString deviceList(bool microphone, bool camera)
{
    QStringList list;
    if (microphone)
        list << QStringLiteral("microphone");
    if (camera)
        list << QStringLiteral("camera");
    return list.isEmpty() ? QStringLiteral("none") : list.join(QLatin1Char(','));
}

} // namespace

class TestSpeakingPeerDeviceCalls : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;

    // The peer program as the room's guest, signed in under `scope` (a new one when empty).
    [[nodiscard]] std::unique_ptr<PeerProcess> guestInto(
        const QString &roomId, const QString &deviceNames, const QString &scope = {})
    {
        return std::make_unique<PeerProcess>(m_standin->url().toString(),
            scope.isEmpty() ? test::newPeerScope(QStringLiteral("guest")) : scope, QStringLiteral("guest"),
            QStringList{QStringLiteral("--room"), roomId, QStringLiteral("--name"), QStringLiteral("Jonas"),
                QStringLiteral("--devices"), deviceNames});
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

    void aCallWithMissingDevices_data()
    {
        QTest::addColumn<bool>("appMicrophone");
        QTest::addColumn<bool>("appCamera");
        QTest::addColumn<bool>("partnerMicrophone");
        QTest::addColumn<bool>("partnerCamera");
        QTest::newRow("the app without microphone") << false << true << true << true;
        QTest::newRow("the app with neither device") << false << false << true << true;
        QTest::newRow("the partner without microphone") << true << true << false << true;
        QTest::newRow("the partner with neither device") << true << true << false << false;
        QTest::newRow("neither side with any device") << false << false << false << false;
    }
    void aCallWithMissingDevices()
    {
        QFETCH(bool, appMicrophone);
        QFETCH(bool, appCamera);
        QFETCH(bool, partnerMicrophone);
        QFETCH(bool, partnerCamera);
        AppHost app(*m_standin, devices(appMicrophone, appCamera));
        const QString roomId = app.hostARoom();
        const auto guest = guestInto(roomId, deviceList(partnerMicrophone, partnerCamera));

        // The app's side: it says what it lacks and shows it off, and the start did not fail.
        const SpeakingPeerCallState &state = app.call->state();
        QVERIFY(!state.hasMediaFailed);
        QCOMPARE(state.isMicrophoneUnavailable, !appMicrophone);
        QCOMPARE(state.isCameraUnavailable, !appCamera);
        QCOMPARE(state.isMicEnabled, appMicrophone);
        QCOMPARE(state.isVideoEnabled, appCamera);

        // The call connects; the app sees its partner with what the partner has, and the
        // partner's missing devices as off (the badges of the partner panel).
        QTRY_VERIFY2_WITH_TIMEOUT(
            app.call->state().isRemoteStreamReady, qPrintable(guest->transcript()), mediaTimeoutMs);
        using Kind = platform::WebRtcTrackKind;
        QTRY_VERIFY2_WITH_TIMEOUT(app.partnerTracks(Kind::audio) == int(partnerMicrophone)
                && app.partnerTracks(Kind::video) == int(partnerCamera)
                && app.call->state().isRemoteMicEnabled == partnerMicrophone
                && app.call->state().isRemoteVideoEnabled == partnerCamera,
            qPrintable(app.describe() + QLatin1Char('\n') + guest->transcript()), mediaTimeoutMs);
        QVERIFY(app.call->partnerAwaitingTextId().isEmpty());
        if (partnerMicrophone)
            QTRY_VERIFY2_WITH_TIMEOUT(app.audibleSamples() > heard, qPrintable(guest->transcript()), mediaTimeoutMs);

        // The partner's side gets what the app has: its picture decoded, its tone heard, or, from
        // an app with neither device, a connection without tracks.
        QVERIFY2(guest->waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs,
                     [&](const QJsonObject &line) {
                         return line.value(QStringLiteral("audio")).toInt() == int(appMicrophone)
                             && line.value(QStringLiteral("video")).toInt() == int(appCamera);
                     }),
            qPrintable(guest->transcript()));
        if (appCamera)
            QVERIFY2(guest->waitFor(QStringLiteral("frames"), mediaTimeoutMs), qPrintable(guest->transcript()));
        if (appMicrophone)
            QTRY_VERIFY2_WITH_TIMEOUT(guest->audibleSamples() > heard, qPrintable(guest->transcript()), mediaTimeoutMs);
        else
            QCOMPARE(guest->audibleSamples(), 0);

        // The call stands, whatever either side sends: the host asks for the first topic and
        // both sides get it.
        QTRY_VERIFY2_WITH_TIMEOUT(app.call->state().topic.has_value(),
            qPrintable(app.describe() + QLatin1Char('\n') + guest->transcript()), mediaTimeoutMs);
        QVERIFY2(
            guest->heardRoomEvent(QStringLiteral("TopicChanged"), mediaTimeoutMs), qPrintable(guest->transcript()));

        guest->leave();
        QVERIFY2(guest->finished(15000), qPrintable(guest->transcript()));
    }

    // The app's camera cannot be opened (busy, refused, gone), or its microphone breaks down in
    // the middle of the call: the call says so and shows the device off (its switch turns nothing
    // on), and goes on with the other device; the partner's media still comes.
    void aDeviceThatFailsIsShownOff_data()
    {
        QTest::addColumn<QString>("microphone");
        QTest::addColumn<QString>("camera");
        QTest::newRow("camera refused at the start")
            << QString() << QStringLiteral("v4l2src device=/dev/vesk-no-camera ! videoconvert");
        QTest::newRow("microphone breaks down mid-call")
            << QStringLiteral("audiotestsrc is-live=true wave=sine ! identity error-after=300") << QString();
    }
    void aDeviceThatFailsIsShownOff()
    {
        QFETCH(QString, microphone);
        QFETCH(QString, camera);
        const bool cameraFails = !camera.isEmpty();
        host::GstWebRtcSettings broken = devices(true, true);
        broken.microphoneSource = microphone;
        broken.cameraSource = camera;
        AppHost app(*m_standin, broken);
        const QString roomId = app.hostARoom();
        const auto guest = guestInto(roomId, QStringLiteral("microphone,camera"));
        const auto shownOff = [&app, cameraFails] {
            const SpeakingPeerCallState &state = app.call->state();
            return cameraFails ? state.isCameraUnavailable && !state.isVideoEnabled
                               : state.isMicrophoneUnavailable && !state.isMicEnabled;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(shownOff(), qPrintable(app.describe()), mediaTimeoutMs);
        QVERIFY(!app.call->state().hasMediaFailed);
        if (cameraFails)
            app.call->toggleVideo();
        else
            app.call->toggleMic();
        QVERIFY(shownOff());
        // The other device still reaches the partner, and the partner's sound the app.
        if (cameraFails)
            QTRY_VERIFY2_WITH_TIMEOUT(guest->audibleSamples() > heard, qPrintable(guest->transcript()), mediaTimeoutMs);
        else
            QVERIFY2(guest->waitFor(QStringLiteral("frames"), mediaTimeoutMs), qPrintable(guest->transcript()));
        QTRY_VERIFY2_WITH_TIMEOUT(app.audibleSamples() > heard, qPrintable(guest->transcript()), mediaTimeoutMs);
        guest->leave();
        QVERIFY2(guest->finished(15000), qPrintable(guest->transcript()));
    }

    // The app mutes, its partner leaves and comes back: the host's media starts again with the
    // microphone off, and turning it on is heard by the partner.
    void mutedThroughAPartnersReturnThenUnmutedIsHeard()
    {
        AppHost app(*m_standin, devices(true, true));
        const QString roomId = app.hostARoom();
        auto first = guestInto(roomId, QStringLiteral("microphone,camera"));
        QTRY_VERIFY2_WITH_TIMEOUT(first->audibleSamples() > heard, qPrintable(first->transcript()), mediaTimeoutMs);

        app.call->toggleMic();
        QVERIFY(!app.call->state().isMicEnabled);
        first->leave();
        QVERIFY2(first->finished(15000), qPrintable(first->transcript()));
        QTRY_VERIFY_WITH_TIMEOUT(app.call->state().isWaitingForGuestReconnect, 15000);
        QVERIFY(!app.call->state().isLocalStreamReady);
        // A partner who goes is no failure of the call's media.
        QTest::qWait(500);
        QVERIFY2(!app.call->state().hasMediaFailed, qPrintable(app.describe()));

        // The same learner, back in the room.
        auto second = guestInto(roomId, QStringLiteral("microphone,camera"), first->scope());
        QVERIFY2(second->waitFor(QStringLiteral("frames"), mediaTimeoutMs), qPrintable(second->transcript()));
        QTRY_VERIFY_WITH_TIMEOUT(!app.call->state().isLoadingMedia && app.call->state().isLocalStreamReady, 15000);
        // Still muted: the new partner decodes none of the app's tone.
        QTest::qWait(1000);
        QCOMPARE(second->audibleSamples(), 0);

        app.call->toggleMic();
        QVERIFY(app.call->state().isMicEnabled);
        QTRY_VERIFY2_WITH_TIMEOUT(second->audibleSamples() > heard, qPrintable(second->transcript()), mediaTimeoutMs);

        second->leave();
        QVERIFY2(second->finished(15000), qPrintable(second->transcript()));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    TestSpeakingPeerDeviceCalls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speaking_peer_device_calls.moc"
