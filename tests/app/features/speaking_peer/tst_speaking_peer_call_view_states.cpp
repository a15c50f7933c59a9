// The logic under the call's views, without a window: what a media panel shows for each mix of
// flags and track states; when the video renderer lets go of a stream and takes it again (and that a
// renderer gone mid-attach touches nothing); the countdown's changes per second; and the further
// mute observers of a track beside its one pair of handlers.

#include "features/speaking_peer/presentation/views/speaking_peer_call_media_panel_state.h"
#include "features/speaking_peer/presentation/views/speaking_peer_media_stream_ref.h"
#include "features/speaking_peer/presentation/views/speaking_peer_rtc_video_renderer.h"
#include "features/speaking_peer/presentation/views/speaking_peer_session_countdown_state.h"

#include "support/fake_webrtc.h"
#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using platform::WebRtcTrackKind;
using test::FakeWebRtcTrack;

namespace {

std::shared_ptr<FakeWebRtcTrack> trackOf(const SpeakingPeerMediaStreamPtr &stream, WebRtcTrackKind kind, int index = 0)
{
    const auto &tracks = kind == WebRtcTrackKind::audio ? stream->audioTracks() : stream->videoTracks();
    return std::static_pointer_cast<FakeWebRtcTrack>(tracks.value(index));
}

// A renderer as the video view makes it, completed, showing in `sink`.
struct Renderer {
    explicit Renderer(const SpeakingPeerMediaStreamPtr &stream, int revision = 0)
    {
        renderer.setVideoSink(&sink);
        renderer.setStream(SpeakingPeerMediaStreamRef::toVariant(stream));
        renderer.setMediaRevision(revision);
        renderer.componentComplete();
    }
    // The counts once the event loop had its turn (a new configuration is taken in the next one).
    [[nodiscard]] QPair<int, int> settledCounts()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return {renderer.attachments(), renderer.detachments()};
    }

    QObject sink;
    SpeakingPeerRtcVideoRenderer renderer;
};

} // namespace

class TestSpeakingPeerCallViewStates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void panelContent_data()
    {
        QTest::addColumn<int>("audio");
        QTest::addColumn<int>("video");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("cameraOffBadge");
        QTest::addColumn<bool>("micOffBadge");
        // setup: letters for what differs from a remote, polled panel with everything on.
        //   L loading, A awaiting, V video flag off, M mic flag off, S showVideo off, P no poll,
        //   l local panel, d video track disabled, m audio track muted, n no stream
        QTest::newRow("audio and video") << 1 << 1 << ""
                                         << "video" << false << false;
        QTest::newRow("loading hides all") << 1 << 1 << "L"
                                           << "loading" << false << false;
        QTest::newRow("awaiting hides badges") << 1 << 1 << "AV"
                                               << "connecting" << false << false;
        QTest::newRow("loading before awaiting") << 1 << 1 << "LA"
                                                 << "loading" << false << false;
        QTest::newRow("audio only keeps the stream") << 1 << 0 << ""
                                                     << "audio" << false << false;
        QTest::newRow("audio only, local panel") << 1 << 0 << "lP"
                                                 << "avatar" << false << false;
        QTest::newRow("video track disabled") << 1 << 1 << "d"
                                              << "audio" << true << false;
        QTest::newRow("camera flag off") << 1 << 1 << "V"
                                         << "audio" << true << false;
        QTest::newRow("caller hides video") << 1 << 1 << "S"
                                            << "audio" << false << false;
        QTest::newRow("audio muted, video on") << 1 << 1 << "m"
                                               << "video" << false << true;
        QTest::newRow("both off") << 1 << 1 << "dm"
                                  << "avatar" << true << true;
        QTest::newRow("mic flag off") << 1 << 1 << "M"
                                      << "video" << false << true;
        QTest::newRow("no tracks yet") << 0 << 0 << ""
                                       << "avatar" << false << false;
        QTest::newRow("no stream") << 0 << 0 << "n"
                                   << "avatar" << false << false;
        QTest::newRow("no stream, flags off") << 0 << 0 << "nVM"
                                              << "avatar" << true << true;
        QTest::newRow("local panel never shows badges") << 1 << 1 << "ldmP"
                                                        << "avatar" << false << false;
    }
    void panelContent()
    {
        QFETCH(int, audio);
        QFETCH(int, video);
        QFETCH(QString, setup);
        QFETCH(QString, content);
        QFETCH(bool, cameraOffBadge);
        QFETCH(bool, micOffBadge);
        auto stream = test::fakeStream(QStringLiteral("s"), audio, video);
        if (setup.contains(QLatin1Char('d')))
            trackOf(stream, WebRtcTrackKind::video)->setEnabled(false);
        if (setup.contains(QLatin1Char('m')))
            trackOf(stream, WebRtcTrackKind::audio)->setMutedByEngine(true);
        SpeakingPeerMediaPanelInputs inputs;
        inputs.stream = setup.contains(QLatin1Char('n')) ? nullptr : stream;
        inputs.isLoading = setup.contains(QLatin1Char('L'));
        inputs.awaiting = setup.contains(QLatin1Char('A'));
        inputs.videoEnabled = !setup.contains(QLatin1Char('V'));
        inputs.micEnabled = !setup.contains(QLatin1Char('M'));
        inputs.showVideo = !setup.contains(QLatin1Char('S'));
        inputs.pollStream = !setup.contains(QLatin1Char('P'));
        inputs.isRemote = !setup.contains(QLatin1Char('l'));
        const auto result = speakingPeerMediaPanelContent(inputs);
        QCOMPARE(result.content, content);
        QCOMPARE(result.cameraOffBadge, cameraOffBadge);
        QCOMPARE(result.micOffBadge, micOffBadge);
        QCOMPARE(result.overlaysShown, !inputs.isLoading && !inputs.awaiting);
    }

    // When the renderer lets go of its stream and takes it again.
    void rendererAttachesOnlyWhatChanged()
    {
        auto stream = test::fakeStream(QStringLiteral("a"), 1, 1);
        Renderer r(stream);
        QVERIFY(r.renderer.ready());
        QVERIFY(r.renderer.hasSource());
        QCOMPARE(trackOf(stream, WebRtcTrackKind::video)->videoSink(), &r.sink);
        QCOMPARE(r.settledCounts(), qMakePair(1, 0));

        // A look again with nothing changed leaves the renderer alone.
        r.renderer.refresh();
        r.renderer.setStream(SpeakingPeerMediaStreamRef::toVariant(stream));
        QCOMPARE(r.settledCounts(), qMakePair(1, 0));

        // The same stream object that gained a track is equal to itself: nothing until the revision.
        stream->addTrack(test::fakeTrack(QStringLiteral("a-v1"), WebRtcTrackKind::video));
        r.renderer.refresh();
        QCOMPARE(r.settledCounts(), qMakePair(1, 0));
        r.renderer.setMediaRevision(1);
        QCOMPARE(r.renderer.detachments(), 0); // taken in the next turn of the event loop
        QCOMPARE(r.settledCounts(), qMakePair(2, 1));
        QVERIFY(r.renderer.hasSource());

        // A new stream object with the same revision: one detach and one attach.
        auto next = test::fakeStream(QStringLiteral("b"), 1, 1);
        r.renderer.setStream(SpeakingPeerMediaStreamRef::toVariant(next));
        QCOMPARE(r.settledCounts(), qMakePair(3, 2));
        QCOMPARE(trackOf(next, WebRtcTrackKind::video)->videoSink(), &r.sink);
        QCOMPARE(trackOf(stream, WebRtcTrackKind::video)->videoSink(), nullptr); // the old track let go

        // A watched track's mute change attaches the stream again, without a detach.
        trackOf(next, WebRtcTrackKind::video)->setMutedByEngine(true);
        QCOMPARE(r.settledCounts(), qMakePair(4, 2));

        // No stream: the source goes, and the old tracks are no longer watched.
        r.renderer.setStream(QVariant());
        QCoreApplication::processEvents();
        QVERIFY(!r.renderer.hasSource());
        QCOMPARE(trackOf(next, WebRtcTrackKind::video)->videoSink(), nullptr);
        trackOf(next, WebRtcTrackKind::video)->setMutedByEngine(false);
        QCOMPARE(r.settledCounts().first, 4);
    }

    // A stream and a revision handed over together are one new configuration; a renderer that goes
    // away between the detach and the fresh attach never touches the tracks again.
    void rendererGoneMidAttachTouchesNothing()
    {
        auto first = test::fakeStream(QStringLiteral("a"), 1, 1);
        auto second = test::fakeStream(QStringLiteral("b"), 1, 1);
        {
            Renderer r(first);
            r.renderer.setStream(SpeakingPeerMediaStreamRef::toVariant(second));
            r.renderer.setMediaRevision(3);
            QCoreApplication::processEvents(); // the configuration: detach, then wait a turn
            QCOMPARE(r.renderer.detachments(), 1);
            QVERIFY(!r.renderer.hasSource());
        }
        const int sinkChanges = trackOf(second, WebRtcTrackKind::video)->sinkChanges();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(trackOf(second, WebRtcTrackKind::video)->sinkChanges(), sinkChanges);
        QCOMPARE(trackOf(second, WebRtcTrackKind::video)->videoSink(), nullptr);
        // Its observers went with it.
        trackOf(second, WebRtcTrackKind::video)->setMutedByEngine(true);
        trackOf(first, WebRtcTrackKind::video)->setMutedByEngine(true);
    }

    // The countdown changes once per changed second, and a countdown without an expiry never.
    void countdownRebuildsOncePerChangedSecond()
    {
        ManualClock clock;
        SpeakingPeerSessionCountdownState countdown;
        countdown.setClock(&clock);
        countdown.setTimerSource(&clock);
        QSignalSpy changed(&countdown, &SpeakingPeerSessionCountdownState::remainingChanged);
        countdown.componentComplete();
        QCOMPARE(countdown.text(), QStringLiteral("10:00"));
        clock.advance(5000);
        QCOMPARE(countdown.rebuilds(), 0);
        QCOMPARE(countdown.text(), QStringLiteral("10:00"));

        countdown.setExpiresAt(clock.nowUtc().addMSecs(3500)); // a new expiry ticks at once
        QCOMPARE(countdown.text(), QStringLiteral("03 s"));
        QCOMPARE(countdown.rebuilds(), 1);
        clock.advance(400); // ticks that find the same second change nothing
        QCOMPARE(countdown.rebuilds(), 1);
        clock.advance(10000);
        QCOMPARE(countdown.text(), QStringLiteral("00 s"));
        QCOMPARE(countdown.rebuilds(), 4); // 02, 01, 00 and then no more
        QCOMPARE(changed.count(), 1 + 4); // the first value and each change
    }

    // The poll runs only while asked for, every 400 ms, and finds what no one reported.
    void panelPollFindsQuietTracks()
    {
        ManualClock clock;
        SpeakingPeerCallMediaPanelState panel;
        panel.setTimerSource(&clock);
        panel.setIsRemote(true);
        auto stream = test::fakeStream(QStringLiteral("remote"), 1, 1);
        panel.setStream(SpeakingPeerMediaStreamRef::toVariant(stream));
        panel.componentComplete();
        QVERIFY(!panel.polling());
        QCOMPARE(panel.content(), QStringLiteral("video"));

        panel.setPollStream(true);
        QVERIFY(panel.polling());
        QSignalSpy polled(&panel, &SpeakingPeerCallMediaPanelState::polled);
        QSignalSpy changed(&panel, &SpeakingPeerCallMediaPanelState::contentChanged);
        trackOf(stream, WebRtcTrackKind::video)->setMutedByEngine(true);
        clock.advance(399);
        QCOMPARE(panel.content(), QStringLiteral("video")); // not told, not yet looked
        clock.advance(1);
        QCOMPARE(panel.content(), QStringLiteral("audio"));
        QVERIFY(panel.cameraOffBadge());
        clock.advance(800); // looks that find nothing new change nothing
        QCOMPARE(polled.count(), 3);
        QCOMPARE(changed.count(), 1);

        panel.setPollStream(false);
        QVERIFY(!panel.polling());
        QCOMPARE(clock.pendingTimerCount(), 0);
        QCOMPARE(panel.content(), QStringLiteral("avatar")); // nothing keeps the stream attached now
    }

    // Observers hear every change after the handlers; one may remove itself while it runs, and a
    // removed one hears nothing more.
    void muteObserversBesideTheHandlers()
    {
        FakeWebRtcTrack track(QStringLiteral("t"), WebRtcTrackKind::video);
        QStringList heard;
        track.setMuteHandlers(
            [&] { heard << QStringLiteral("handler mute"); }, [&] { heard << QStringLiteral("handler unmute"); });
        int once = 0;
        once = track.addMuteObserver([&](bool muted) {
            heard << QStringLiteral("once %1").arg(muted);
            track.removeMuteObserver(once);
        });
        const int always = track.addMuteObserver([&](bool muted) { heard << QStringLiteral("always %1").arg(muted); });
        track.setMutedByEngine(true);
        track.setMutedByEngine(true); // no change, no call
        track.setMutedByEngine(false);
        track.removeMuteObserver(always);
        track.setMutedByEngine(true);
        QCOMPARE(
            heard, (QStringList{"handler mute", "once 1", "always 1", "handler unmute", "always 0", "handler mute"}));
    }
};

QTEST_MAIN(TestSpeakingPeerCallViewStates)
#include "tst_speaking_peer_call_view_states.moc"
