// Two real webrtcbin peers in one process, negotiated through the app's peer-connection client:
// Opus and VP8 from test sources over a veth pair of a private network namespace (ICE ignores
// loopback). Frames reach a QVideoSink, the partner's and the learner's own camera's; the tone of
// each side is decoded, loud, on the other; a sender switched off is seen muted, and on again
// unmuted; a side without a camera or a microphone still receives all; a device or encoder that
// breaks down is reported; candidates name the SDP's mids; closing in the middle of a
// negotiation is safe.

#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "media/webrtc_plugin.h"

#include "support/await_task.h"
#include "support/machine_time.h"

#include <QVideoFrame>
#include <QVideoSink>
#include <QtTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

qint64 audible(const SpeakingRoomWebRtcClient &client)
{
    const auto stream = client.remoteStream();
    if (!stream || stream->audioTracks().isEmpty())
        return 0;
    return host::GstWebRtcPlugin::audibleSamples(*stream->audioTracks().constFirst());
}

int tracksOf(const SpeakingRoomWebRtcClient &client, platform::WebRtcTrackKind kind)
{
    const auto stream = client.remoteStream();
    if (!stream)
        return 0;
    return int(kind == platform::WebRtcTrackKind::audio ? stream->audioTracks().size() : stream->videoTracks().size());
}

// What a side receives, for a failure to show: its audible samples, the partner's tracks it has and
// where their receiving branches stand.
QByteArray receiving(const SpeakingRoomWebRtcClient &client)
{
    const auto stream = client.remoteStream();
    if (!stream)
        return "no remote stream";
    QStringList tracks;
    for (const auto &track : stream->getTracks()) {
        tracks << QStringLiteral("%1 (%2)").arg(
            QLatin1String(track->kind() == platform::WebRtcTrackKind::audio ? "audio" : "video"),
            host::GstWebRtcPlugin::receivingStateOf(*track));
    }
    return QStringLiteral("%1 audible samples; %2 remote tracks: %3")
        .arg(audible(client))
        .arg(tracks.size())
        .arg(tracks.join(QStringLiteral("; ")))
        .toUtf8();
}

// Offer, answer and both directions of candidates between two initialised clients.
void negotiate(SpeakingRoomWebRtcClient &host, SpeakingRoomWebRtcClient &guest)
{
    const auto offer = awaitTask(host.createOffer());
    awaitTask(guest.setRemoteDescription(offer));
    const auto answer = awaitTask(guest.createAnswer());
    awaitTask(host.setRemoteDescription(answer));
}

void crossWire(SpeakingRoomWebRtcClient &from, SpeakingRoomWebRtcClient &to, QObject *context)
{
    QObject::connect(
        &from, &SpeakingPeerWebRtcClient::iceCandidate, context, [&to](const SpeakingPeerIceCandidate &candidate) {
            // Fire and forget, as the room socket does.
            [](SpeakingRoomWebRtcClient &to, SpeakingPeerIceCandidate candidate) -> QCoro::Task<> {
                co_await to.addIceCandidate(std::move(candidate));
            }(to, candidate);
        });
}

} // namespace

class TestWebRtcPlugin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString unavailable = qEnvironmentVariable("VESK_NETNS_UNAVAILABLE");
        if (!unavailable.isEmpty())
            QSKIP(qPrintable(QStringLiteral("needs a private network namespace: %1").arg(unavailable)));
    }

    void twoPeersExchangeAudioAndVideo()
    {
        host::GstWebRtcPlugin engine({true});
        SpeakingRoomWebRtcClient host(engine);
        SpeakingRoomWebRtcClient guest(engine);
        awaitTask(host.initialize({}));
        awaitTask(guest.initialize({}));
        crossWire(host, guest, this);
        crossWire(guest, host, this);

        QList<SpeakingPeerIceCandidate> hostCandidates;
        connect(&host, &SpeakingPeerWebRtcClient::iceCandidate, this,
            [&](const SpeakingPeerIceCandidate &candidate) { hostCandidates.append(candidate); });

        awaitTask(host.startLocalMedia(true, true, true));
        awaitTask(guest.startLocalMedia(true, true, true));
        const auto offer = awaitTask(host.createOffer());
        QCOMPARE(offer.type, QStringLiteral("offer"));
        QVERIFY(offer.sdp.contains(QLatin1String("OPUS")) || offer.sdp.contains(QLatin1String("opus")));
        QVERIFY(offer.sdp.contains(QLatin1String("VP8")));
        awaitTask(guest.setRemoteDescription(offer));
        const auto answer = awaitTask(guest.createAnswer());
        awaitTask(host.setRemoteDescription(answer));

        // Each candidate names its m-line by the mid the offer gave it, as browsers match them.
        QStringList mids;
        for (const QString &line : offer.sdp.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("a=mid:")))
                mids << line.mid(6).trimmed();
        }
        QCOMPARE(mids.size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!hostCandidates.isEmpty(), 10000);
        for (const SpeakingPeerIceCandidate &candidate : std::as_const(hostCandidates)) {
            QVERIFY(candidate.sdpMLineIndex);
            QCOMPARE(candidate.sdpMid, std::optional<QString>(mids.at(*candidate.sdpMLineIndex)));
        }

        QTRY_VERIFY_WITH_TIMEOUT(guest.remoteStream() && guest.remoteStream()->audioTracks().size() == 1
                && guest.remoteStream()->videoTracks().size() == 1,
            20000);
        QTRY_VERIFY_WITH_TIMEOUT(host.remoteStream() && host.remoteStream()->videoTracks().size() == 1, 20000);

        // Sound flows both ways: each side decodes the other's tone, loud, for more than a second.
        QTRY_VERIFY_WITH_TIMEOUT(audible(guest) > 48000 && audible(host) > 48000, 20000);

        QVideoSink sink;
        int frames = 0;
        QSize size;
        connect(&sink, &QVideoSink::videoFrameChanged, this, [&](const QVideoFrame &frame) {
            ++frames;
            size = frame.size();
        });
        const auto remoteVideo = guest.remoteStream()->videoTracks().first();
        remoteVideo->setVideoSink(&sink);
        QTRY_VERIFY_WITH_TIMEOUT(frames >= 30, 30000);
        QCOMPARE(size, QSize(320, 240));

        // The host switches its camera off: the guest sees the track muted, then unmuted again.
        QVERIFY(!remoteVideo->muted());
        awaitTask(host.setVideoEnabled(false));
        QTRY_VERIFY_WITH_TIMEOUT(remoteVideo->muted(), 10000);
        awaitTask(host.setVideoEnabled(true));
        QTRY_VERIFY_WITH_TIMEOUT(!remoteVideo->muted(), 10000);

        // The host sees its own camera too, as the connection sends it.
        QVideoSink own;
        int ownFrames = 0;
        QSize ownSize;
        connect(&own, &QVideoSink::videoFrameChanged, this, [&](const QVideoFrame &frame) {
            ownFrames += frame.isValid() ? 1 : 0;
            ownSize = frame.size();
        });
        const auto localVideo = host.localStream()->videoTracks().first();
        localVideo->setVideoSink(&own);
        QTRY_VERIFY_WITH_TIMEOUT(ownFrames >= 10, 30000);
        QCOMPARE(ownSize, QSize(320, 240));
        localVideo->setVideoSink(nullptr);

        remoteVideo->setVideoSink(nullptr);
        awaitTask(guest.dispose());
        awaitTask(host.dispose());
    }

    // A learner without a camera or a microphone still offers or answers both kinds and receives
    // the partner's sound and picture; the partner gets what there is. Two learners without any
    // device still connect.
    void aSideWithoutDevicesStillReceives_data()
    {
        QTest::addColumn<bool>("hostAudio");
        QTest::addColumn<bool>("hostVideo");
        QTest::addColumn<bool>("guestAudio");
        QTest::addColumn<bool>("guestVideo");
        QTest::newRow("host without microphone") << false << true << true << true;
        QTest::newRow("host with neither device") << false << false << true << true;
        QTest::newRow("guest with neither device") << true << true << false << false;
        // Nothing flows either way, and the connection still stands on both sides.
        QTest::newRow("neither side with any device") << false << false << false << false;
    }
    void aSideWithoutDevicesStillReceives()
    {
        QFETCH(bool, hostAudio);
        QFETCH(bool, hostVideo);
        QFETCH(bool, guestAudio);
        QFETCH(bool, guestVideo);
        host::GstWebRtcPlugin engine({true});
        SpeakingRoomWebRtcClient host(engine);
        SpeakingRoomWebRtcClient guest(engine);
        awaitTask(host.initialize({}));
        awaitTask(guest.initialize({}));
        crossWire(host, guest, this);
        crossWire(guest, host, this);
        if (hostAudio || hostVideo)
            awaitTask(host.startLocalMedia(hostAudio, true, hostVideo));
        if (guestAudio || guestVideo)
            awaitTask(guest.startLocalMedia(guestAudio, true, guestVideo));
        negotiate(host, guest);

        using Kind = platform::WebRtcTrackKind;
        QTRY_VERIFY_WITH_TIMEOUT(tracksOf(host, Kind::audio) == int(guestAudio)
                && tracksOf(host, Kind::video) == int(guestVideo) && tracksOf(guest, Kind::audio) == int(hostAudio)
                && tracksOf(guest, Kind::video) == int(hostVideo),
            20000);
        // Both sides know the connection stands, even the one that receives nothing.
        QTRY_VERIFY_WITH_TIMEOUT(host.remoteStream() && guest.remoteStream(), 20000);
        if (guestAudio)
            QTRY_VERIFY_WITH_TIMEOUT(audible(host) > 24000, 20000);
        if (hostAudio)
            QTRY_VERIFY_WITH_TIMEOUT(audible(guest) > 24000, 20000);
        QTest::qWait(300);
        QCOMPARE(tracksOf(host, Kind::audio), int(guestAudio));
        QCOMPARE(tracksOf(guest, Kind::audio), int(hostAudio));
        awaitTask(guest.dispose());
        awaitTask(host.dispose());
    }

    // A camera that cannot be opened fails its capture, as a missing one does.
    void aCameraThatCannotOpenFailsTheCapture()
    {
        host::GstWebRtcSettings refused{true};
        refused.cameraSource = QStringLiteral("v4l2src device=/dev/vesk-no-camera ! videoconvert");
        host::GstWebRtcPlugin engine(refused);
        try {
            (void)awaitTask(engine.getUserMedia({}));
            QFAIL("the capture did not fail");
        } catch (const platform::WebRtcCaptureError &error) {
            QCOMPARE(error.kind(), platform::WebRtcTrackKind::video);
        }
        const auto audioOnly = awaitTask(engine.getUserMedia({true, false, QStringLiteral("user")}));
        QCOMPARE(audioOnly->audioTracks().size(), 1);
        audioOnly->audioTracks().first()->stop();
    }

    // A microphone or camera whose branch breaks down mid-call, or a microphone before the offer is
    // even made, is reported once, with the track it belongs to; the other track goes on, and the
    // partner's media still comes.
    void aDeviceThatFailsIsReported_data()
    {
        QTest::addColumn<QString>("microphone");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<int>("failedKind");
        QTest::newRow("camera breaks down mid-call")
            << QString()
            << QStringLiteral("videotestsrc is-live=true ! video/x-raw,width=320,height=240,framerate=15/1 ! "
                              "identity error-after=20")
            << int(platform::WebRtcTrackKind::video);
        QTest::newRow("microphone breaks down mid-call")
            << QStringLiteral("audiotestsrc is-live=true wave=sine ! identity error-after=25") << QString()
            << int(platform::WebRtcTrackKind::audio);
        QTest::newRow("microphone breaks down before the offer")
            << QStringLiteral("audiotestsrc is-live=true wave=sine ! identity error-after=1") << QString()
            << int(platform::WebRtcTrackKind::audio);
    }
    void aDeviceThatFailsIsReported()
    {
        QFETCH(QString, microphone);
        QFETCH(QString, camera);
        QFETCH(int, failedKind);
        host::GstWebRtcSettings failing{true};
        failing.microphoneSource = microphone;
        failing.cameraSource = camera;
        host::GstWebRtcPlugin failingEngine(failing);
        host::GstWebRtcPlugin engine({true});
        SpeakingRoomWebRtcClient host(failingEngine);
        SpeakingRoomWebRtcClient guest(engine);
        QList<platform::WebRtcMediaError> errors;
        connect(&host, &SpeakingPeerWebRtcClient::mediaFailed, this,
            [&errors](const platform::WebRtcMediaError &error) { errors.append(error); });
        awaitTask(host.initialize({}));
        awaitTask(guest.initialize({}));
        crossWire(host, guest, this);
        crossWire(guest, host, this);
        awaitTask(host.startLocalMedia(true, true, true));
        awaitTask(guest.startLocalMedia(true, true, true));
        negotiate(host, guest);

        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 20000);
        QCOMPARE(errors.first().kind, std::optional(platform::WebRtcTrackKind(failedKind)));
        QVERIFY(!errors.first().message.isEmpty());
        // The partner still gets what works, and goes on getting it after the breakdown: the
        // picture when the microphone broke, the sound when the camera did.
        if (failedKind == int(platform::WebRtcTrackKind::audio)) {
            QTRY_VERIFY_WITH_TIMEOUT(tracksOf(guest, platform::WebRtcTrackKind::video) == 1, 20000);
            QVideoSink sink;
            int frames = 0;
            connect(&sink, &QVideoSink::videoFrameChanged, this, [&frames] { ++frames; });
            const auto picture = guest.remoteStream()->videoTracks().first();
            picture->setVideoSink(&sink);
            QTRY_VERIFY_WITH_TIMEOUT(frames >= 30, 20000);
            picture->setVideoSink(nullptr);
        } else {
            const qint64 before = audible(guest);
            QTRY_VERIFY_WITH_TIMEOUT(audible(guest) > before + 48000, 20000);
        }
        // And the side with the broken device still receives all of the partner's media.
        QTRY_VERIFY2_WITH_TIMEOUT(audible(host) > 24000 && tracksOf(host, platform::WebRtcTrackKind::video) == 1,
            receiving(host).constData(), 20000);
        QTest::qWait(500);
        QCOMPARE(errors.size(), 1);
        awaitTask(guest.dispose());
        awaitTask(host.dispose());
    }

    void iceServersAsTheAgentTakesThem_data()
    {
        QTest::addColumn<QVariantList>("servers");
        QTest::addColumn<QByteArray>("stun");
        QTest::addColumn<QList<QByteArray>>("turn");
        const auto server = [](const QVariant &urls, const QVariantMap &more = {}) {
            QVariantMap map = more;
            map.insert(QStringLiteral("urls"), urls);
            return QVariant(map);
        };
        QTest::newRow("first STUN server wins")
            << QVariantList{server("stun:a.example:19302"), server("stun:b.example:19302")}
            << QByteArray("stun://a.example:19302") << QList<QByteArray>{};
        QTest::newRow("TURN with credentials, percent-encoded")
            << QVariantList{server("stun:a.example:3478"),
                   server("turn:t.example:3478?transport=udp",
                       {{"username", "1700000000:ana"}, {"credential", "p@ss/word"}, {"credentialType", "password"}}),
                   server("turns:t.example:5349", {{"username", "u"}, {"credential", "c"}})}
            << QByteArray("stun://a.example:3478")
            << QList<QByteArray>{
                   "turn://1700000000%3Aana:p%40ss%2Fword@t.example:3478?transport=udp", "turns://u:c@t.example:5349"};
        QTest::newRow("a list of URLs in one entry")
            << QVariantList{server(
                   QStringList{"turn:t.example:3478", "stun:s.example:3478"}, {{"username", "u"}, {"credential", "c"}})}
            << QByteArray("stun://s.example:3478") << QList<QByteArray>{"turn://u:c@t.example:3478"};
        QTest::newRow("a credential the agent cannot use is skipped") << QVariantList{server(
            "turn:t.example:3478", {{"username", "u"}, {"credential", "c"}, {"credentialType", "oauth"}})}
                                                                      << QByteArray() << QList<QByteArray>{};
    }
    void iceServersAsTheAgentTakesThem()
    {
        QFETCH(QVariantList, servers);
        QFETCH(QByteArray, stun);
        QFETCH(QList<QByteArray>, turn);
        const host::GstIceServers ice = host::gstIceServers(servers);
        QCOMPARE(ice.stunServer, stun);
        QCOMPARE(ice.turnServers, turn);
    }

    void closingDuringNegotiationIsSafe()
    {
        host::GstWebRtcPlugin engine({true});
        for (int round = 0; round < 3; ++round) {
            SpeakingRoomWebRtcClient host(engine);
            SpeakingRoomWebRtcClient guest(engine);
            awaitTask(host.initialize({}));
            awaitTask(guest.initialize({}));
            crossWire(host, guest, this);
            awaitTask(host.startLocalMedia(true, true, true));
            awaitTask(guest.startLocalMedia(true, true, true));
            const auto offer = awaitTask(host.createOffer());
            // The guest goes while the offer is being applied and candidates fly.
            auto applying = guest.setRemoteDescription(offer);
            awaitTask(guest.dispose());
            try {
                awaitTask(std::move(applying));
            } catch (const std::exception &) {
                // Refused after the close: fine, as long as nothing crashes or hangs.
            }
            QTest::qWait(50 * round);
            awaitTask(host.dispose());
        }
    }

    // A running pipeline posts messages all the time (state changes, stream starts, latency);
    // none may wait unread for the life of a call.
    void noBusMessagePilesUp()
    {
        host::GstWebRtcPlugin engine({true});
        const auto connection = awaitTask(engine.createPeerConnection({}));
        const auto stream = awaitTask(engine.getUserMedia({}));
        for (const auto &track : stream->getTracks())
            connection->addTrack(track, stream);
        (void)awaitTask(connection->createOffer());
        QTest::qWait(1000);
        QVERIFY(!host::GstWebRtcPlugin::hasPendingBusMessages(*connection));
        connection->close();
        for (const auto &track : stream->getTracks())
            track->stop();
    }
};

QTEST_MAIN(TestWebRtcPlugin)
#include "tst_webrtc_plugin.moc"
