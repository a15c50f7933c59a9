// Two real webrtcbin peers in one process, negotiated through the app's peer-connection client:
// Opus and VP8 from test sources over a veth pair of a private network namespace (ICE ignores
// loopback). Frames reach a QVideoSink, the partner's and the learner's own camera's; a sender
// switched off is seen muted, and on again unmuted; closing in the middle of a negotiation is safe.

#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "media/webrtc_plugin.h"

#include "support/await_task.h"

#include <QVideoFrame>
#include <QVideoSink>
#include <QtTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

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

        awaitTask(host.startLocalMedia(true, true, true));
        awaitTask(guest.startLocalMedia(true, true, true));
        const auto offer = awaitTask(host.createOffer());
        QCOMPARE(offer.type, QStringLiteral("offer"));
        QVERIFY(offer.sdp.contains(QLatin1String("OPUS")) || offer.sdp.contains(QLatin1String("opus")));
        QVERIFY(offer.sdp.contains(QLatin1String("VP8")));
        awaitTask(guest.setRemoteDescription(offer));
        const auto answer = awaitTask(guest.createAnswer());
        awaitTask(host.setRemoteDescription(answer));

        QTRY_VERIFY_WITH_TIMEOUT(guest.remoteStream() && guest.remoteStream()->audioTracks().size() == 1
                && guest.remoteStream()->videoTracks().size() == 1,
            20000);
        QTRY_VERIFY_WITH_TIMEOUT(host.remoteStream() && host.remoteStream()->videoTracks().size() == 1, 20000);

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
};

QTEST_MAIN(TestWebRtcPlugin)
#include "tst_webrtc_plugin.moc"
