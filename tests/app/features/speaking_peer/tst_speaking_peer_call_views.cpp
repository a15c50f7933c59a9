// The call's views as a learner sees them, over the fake WebRTC engine: what a media panel shows
// as the partner's tracks arrive, go quiet and come back (with its badges, camera switch and name
// strip, and the video sink given to the track); the room countdown; the control bar; the topic
// side panel of host and guest; the leave question; and all of them together at a phone's width
// and three wider ones, in three languages, through the layout audit.

#include "core/localization/l10n/app_localizations.h"
#include "core/providers/provider_container.h"
#include "features/speaking_peer/presentation/views/speaking_peer_call_media_panel_state.h"
#include "features/speaking_peer/presentation/views/speaking_peer_media_stream_ref.h"
#include "features/speaking_peer/presentation/views/speaking_peer_rtc_video_renderer.h"
#include "features/speaking_peer/presentation/views/speaking_peer_session_countdown_state.h"
#include "features/speaking_peer/presentation/views/speaking_peer_topic_view_value.h"

#include "support/fake_webrtc.h"
#include "support/layout_audit.h"
#include "support/manual_clock.h"
#include "support/page_harness.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using platform::WebRtcTrackKind;
using test::FakeWebRtcTrack;
using test::PageHarness;

namespace {

// Ends in a newline so that a QML type, or one more import line, can be appended to it directly.
// It has to be defined before the two panel texts below, because namespace-scope constants in one
// source file are initialised in the order they are written.
const QByteArray imports = "import QtQuick\nimport Vesk\nimport Vesk.Core\nimport Vesk.SpeakingPeer\n";

// The partner's panel as the call page builds it.
const QByteArray remotePanelQml = imports
    + "SpeakingPeerCallMediaPanel { width: 480; height: 360; displayName: 'Jonas Becker'; initials: 'JB';"
      " isRemote: true; pollStream: true }";

// The learner's own panel, with the camera switch.
const QByteArray localPanelQml = imports
    + "SpeakingPeerCallMediaPanel { property int switches: 0; width: 480; height: 360; displayName: 'Mira';"
      " initials: 'MH'; mirror: true; switchCameraLabel: 'Kamera wechseln';"
      " switchCameraAction: function() { switches += 1; } }";

// Gives the fake behind a stream's track, so that a test can play the engine (mute it, read its
// sink). The static cast has no runtime check and holds because the streams here come from
// test::fakeStream. An index past the end gives a null pointer, so ask just for kinds the stream
// was built with: fakeStream("remote", 1, 0) has no video track to hand out.
std::shared_ptr<FakeWebRtcTrack> callViewTrackOf(
    const SpeakingPeerMediaStreamPtr &stream, WebRtcTrackKind kind, int index = 0)
{
    const auto &tracks = kind == WebRtcTrackKind::audio ? stream->audioTracks() : stream->videoTracks();
    return std::static_pointer_cast<FakeWebRtcTrack>(tracks.value(index));
}

// Every item below `root` in drawing order (Repeater items are no QObject children).
QList<QQuickItem *> visualItems(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    const auto children = root->childItems();
    // Depth first, a match before the matches inside it. `root` itself is not tested, and the
    // search goes on below a match, so nested items of the same name are found too.
    for (QQuickItem *child : children) {
        if (child->objectName() == name)
            found << child;
        found << visualItems(child, name);
    }
    return found;
}

// isVisible() is the effective visibility: an item whose parent is hidden counts as not shown. A
// missing item gives false as well, so a negative check holds both for views that hide a part and
// for views that do not create it.
bool callViewShown(const PageHarness &page, const QString &name)
{
    const QQuickItem *item = page.findItem(name);
    return item && item->isVisible();
}

// One page with the surroundings its views need. The order matters: the page is built first
// because the translators need its engine, and the container and the language are in place before
// a test calls loadInline, so bindings find both on their first evaluation.
struct CallViewsFixture {
    explicit CallViewsFixture(QSize size = {800, 600}, const QString &language = QStringLiteral("de"))
        : page({size, {}})
    {
        setAppContainer(&container);
        translators.apply(language, &page.engine());
    }
    // Runs before the members are destroyed, so the app no longer points at the container when
    // that goes away. It clears the setting rather than restoring an earlier one, so two fixtures
    // must not be alive at the same time.
    ~CallViewsFixture() { setAppContainer(nullptr); }

    // Members are destroyed in reverse order: the page with its engine goes first, while the
    // container and the translators still exist. Keep `page` last.
    ProviderContainer container;
    LanguageTranslators translators;
    PageHarness page;
};

} // namespace

// Each test loads a piece of QML into a fixture of its own, sets properties on the root by name as
// a binding would, and finds the parts by objectName. Renaming a property or an objectName in the
// QML therefore shows up here at run time, not when compiling. The warning pattern is set in
// init() because Qt Test forgets such patterns after each test function.
class TestSpeakingPeerCallViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A binding that reads a missing item prints a TypeError and leaves its property stale.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError|ReferenceError"))); }

    // The partner's panel follows the sender: video, then the avatar with the camera-off badge once
    // the video track goes quiet (found by the 400 ms poll), then the video again.
    void remotePanelFollowsTheSender()
    {
        CallViewsFixture f;
        QVERIFY2(f.page.loadInline(remotePanelQml), qPrintable(f.page.errors()));
        QQuickItem *panel = f.page.rootItem();
        // Without a stream the panel falls back to the avatar, so the views are usable before the
        // connection delivers anything.
        QCOMPARE(panel->property("content").toString(), QStringLiteral("avatar"));
        QVERIFY(callViewShown(f.page, QStringLiteral("speakingPeerAvatar")));

        auto stream = test::fakeStream(QStringLiteral("remote"), 1, 1);
        // Content follows a new stream within the setter, which is why the next line compares
        // without waiting. The poll is needed just for changes inside a stream the panel already
        // has.
        panel->setProperty("stream", SpeakingPeerMediaStreamRef::toVariant(stream));
        QCOMPARE(panel->property("content").toString(), QStringLiteral("video"));
        QVERIFY(callViewShown(f.page, QStringLiteral("speakingPeerVideoView")));
        QVERIFY(!callViewShown(f.page, QStringLiteral("speakingPeerAvatar")));
        QVERIFY(!callViewShown(f.page, QStringLiteral("speakingPeerCameraOffBadge")));
        QVERIFY(!callViewShown(f.page, QStringLiteral("speakingPeerMicOffBadge")));
        const auto video = callViewTrackOf(stream, WebRtcTrackKind::video);
        // Waits, unlike the content checks above: the renderer takes a new configuration in a
        // later turn of the event loop, so the track has no sink yet when setProperty returns.
        QTRY_VERIFY(video->videoSink() != nullptr); // the VideoOutput's sink
        f.page.screenshot(QStringLiteral("speaking_peer_panel_video"));

        video->setMutedByEngine(true); // nobody tells the panel: the poll finds it
        // This panel runs on real timers, so the test waits. The limit of 5 s is far above the 400
        // ms poll and leaves room for a slow machine. The content becomes "audio", not "avatar",
        // because the audio track still sends and the stream stays attached beneath the avatar.
        QTRY_COMPARE_WITH_TIMEOUT(panel->property("content").toString(), QStringLiteral("audio"), 5000);
        QVERIFY(callViewShown(f.page, QStringLiteral("speakingPeerAvatar")));
        QVERIFY(callViewShown(f.page, QStringLiteral("speakingPeerCameraOffBadge")));
        QVERIFY(!callViewShown(f.page, QStringLiteral("speakingPeerMicOffBadge"))); // the audio track still sends
        QVERIFY(!callViewShown(f.page, QStringLiteral("speakingPeerVideoView")));
        f.page.screenshot(QStringLiteral("speaking_peer_panel_camera_off"));

        // The way back depends on the poll too. It must go on looking while the avatar is up, or a
        // partner who turns the camera on again would stay hidden.
        video->setMutedByEngine(false);
        QTRY_COMPARE_WITH_TIMEOUT(panel->property("content").toString(), QStringLiteral("video"), 5000);
        QVERIFY(!callViewShown(f.page, QStringLiteral("speakingPeerCameraOffBadge")));
        QVERIFY(callViewShown(f.page, QStringLiteral("speakingPeerVideoView")));
        QVERIFY(video->videoSink() != nullptr);

        // Disabled here, where the video track above was muted by the engine: a track counts as
        // quiet through either state, and this covers the other one for sound.
        callViewTrackOf(stream, WebRtcTrackKind::audio)->setEnabled(false);
        QTRY_VERIFY_WITH_TIMEOUT(callViewShown(f.page, QStringLiteral("speakingPeerMicOffBadge")), 5000);
        QCOMPARE(f.page.findItem(QStringLiteral("speakingPeerPanelName"))->property("text").toString(),
            QStringLiteral("Jonas Becker"));
    }

    // A partner who sends only sound: the avatar, with the stream kept attached underneath.
    void audioOnlyPartnerKeepsTheStreamAttached()
    {
        CallViewsFixture f;
        QVERIFY2(f.page.loadInline(remotePanelQml), qPrintable(f.page.errors()));
        QQuickItem *panel = f.page.rootItem();
        auto stream = test::fakeStream(QStringLiteral("remote"), 1, 0);
        panel->setProperty("stream", SpeakingPeerMediaStreamRef::toVariant(stream));
        // "audio" and "avatar" look the same to the learner. The difference is the stream: "audio"
        // keeps it attached to the renderer, "avatar" lets it go, as the end of this test shows.
        QCOMPARE(panel->property("content").toString(), QStringLiteral("audio"));
        QVERIFY(callViewShown(f.page, QStringLiteral("speakingPeerAvatar")));
        QVERIFY(!callViewShown(f.page, QStringLiteral("speakingPeerMicOffBadge")));
        auto *renderer = f.page.find<SpeakingPeerRtcVideoRenderer>(QStringLiteral("speakingPeerVideoView"));
        QVERIFY(!renderer); // the view, not its renderer, carries the name
        // The renderer is reached through the view's `renderer` property, which holds it as a
        // plain QObject; the cast gives null if it ever holds another type.
        QObject *view = f.page.findObject(QStringLiteral("speakingPeerVideoView"));
        renderer = qobject_cast<SpeakingPeerRtcVideoRenderer *>(view->property("renderer").value<QObject *>());
        QVERIFY(renderer);
        // The source must be there although the video view is covered by the avatar, so attaching
        // must not hang on the view being visible.
        QTRY_VERIFY(renderer->hasSource());
        // Without the poll (the learner's own panel) nothing stays attached.
        panel->setProperty("pollStream", false);
        // The content changes at once, but the renderer drops its source in a later turn of the
        // event loop, hence the wait on the next line.
        QCOMPARE(panel->property("content").toString(), QStringLiteral("avatar"));
        QTRY_VERIFY(!renderer->hasSource());
    }

    void panelOverlays_data()
    {
        // An invalid QVariant means that the test leaves the property alone and the panel keeps
        // its own default; a valid one puts the panel into its awaiting state.
        QTest::addColumn<QVariant>("awaitingMessage");
        QTest::addColumn<bool>("videoEnabled");
        QTest::addColumn<bool>("switchShown");
        QTest::addColumn<bool>("switchEnabled");
        QTest::addRow("camera on") << QVariant() << true << true << true;
        QTest::addRow("camera off: switch disabled") << QVariant() << false << true << false;
        // The last column is not read for this row: the test returns before it looks for the
        // button, because no overlay is shown.
        QTest::addRow("awaiting: no overlays")
            << QVariant(QStringLiteral("Verbindung wird aufgebaut …")) << true << false << false;
    }
    void panelOverlays()
    {
        QFETCH(QVariant, awaitingMessage);
        QFETCH(bool, videoEnabled);
        QFETCH(bool, switchShown);
        QFETCH(bool, switchEnabled);
        CallViewsFixture f;
        QVERIFY2(f.page.loadInline(localPanelQml), qPrintable(f.page.errors()));
        QQuickItem *panel = f.page.rootItem();
        panel->setProperty(
            "stream", SpeakingPeerMediaStreamRef::toVariant(test::fakeStream(QStringLiteral("own"), 1, 1)));
        panel->setProperty("videoEnabled", videoEnabled);
        // Set after the stream on purpose: the awaiting state has to cover a stream that could
        // already show video, not just an empty panel.
        if (awaitingMessage.isValid())
            panel->setProperty("awaitingMessage", awaitingMessage);
        const bool awaiting = awaitingMessage.isValid();
        QCOMPARE(callViewShown(f.page, QStringLiteral("speakingPeerSwitchCamera")), switchShown);
        QCOMPARE(callViewShown(f.page, QStringLiteral("speakingPeerNameStrip")), !awaiting);
        QCOMPARE(callViewShown(f.page, QStringLiteral("speakingPeerConnecting")), awaiting);
        // Matters most in the camera-off row, where a remote panel with the same flags would show
        // the badge.
        QVERIFY(!callViewShown(f.page, QStringLiteral("speakingPeerCameraOffBadge"))); // never on the own panel
        if (awaiting) {
            QCOMPARE(f.page.findItem(QStringLiteral("speakingPeerConnectingMessage"))->property("text").toString(),
                awaitingMessage.toString());
            QCOMPARE(f.page.findItem(QStringLiteral("speakingPeerConnectingName"))->property("text").toString(),
                QStringLiteral("Mira"));
            QTest::qWait(200);
            f.page.screenshot(QStringLiteral("speaking_peer_panel_connecting"));
            return;
        }
        // The result of the click is dropped because the button may be disabled. The counter
        // decides instead: with the camera on one click gives 1, with it off the action must not
        // run and the count stays 0.
        QQuickItem *button = f.page.findItem(QStringLiteral("speakingPeerSwitchCamera"));
        QCOMPARE(button->isEnabled(), switchEnabled);
        (void)f.page.click(button);
        QCOMPARE(panel->property("switches").toInt(), switchEnabled ? 1 : 0);
    }

    void avatarInitials_data()
    {
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("shown");
        // An empty text still gets a sign in the avatar, so the circle is not blank for a partner
        // without a name.
        QTest::addRow("none") << ""
                              << "?";
        QTest::addRow("lower case") << "jb"
                                    << "JB";
    }
    void avatarInitials()
    {
        QFETCH(QString, initials);
        QFETCH(QString, shown);
        CallViewsFixture f;
        QVERIFY2(f.page.loadInline(remotePanelQml), qPrintable(f.page.errors()));
        // Replaces the 'JB' of the panel text after loading, so the avatar also has to follow a
        // later change.
        f.page.rootItem()->setProperty("initials", initials);
        QStringList texts;
        // The panel may hold more than one avatar with this name, for instance one per state, and
        // all of them must show the same text, including those hidden at the moment.
        const auto all = f.page.rootItem()->findChildren<QQuickItem *>(QStringLiteral("speakingPeerAvatarInitials"));
        for (QQuickItem *item : all)
            texts << item->property("text").toString();
        // Without this check an avatar that was not found would pass: an empty list equals
        // QStringList(0, shown).
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts, QStringList(texts.size(), shown));
    }

    // The learner's own video is mirrored and "muted", which must never switch the microphone off:
    // that would silence the learner for the partner too.
    void mutedOwnVideoKeepsTheMicrophoneOn()
    {
        CallViewsFixture f;
        QVERIFY2(f.page.loadInline(localPanelQml), qPrintable(f.page.errors()));
        auto own = test::fakeStream(QStringLiteral("own"), 1, 1);
        f.page.rootItem()->setProperty("stream", SpeakingPeerMediaStreamRef::toVariant(own));
        QCOMPARE(f.page.rootItem()->property("content").toString(), QStringLiteral("video"));
        QObject *view = f.page.findObject(QStringLiteral("speakingPeerVideoView"));
        // The panel text sets `mirror` but not `muted`; the panel has to mute its own video view
        // by itself.
        QVERIFY(view->property("muted").toBool());
        QVERIFY(view->property("mirror").toBool());
        auto *renderer = qobject_cast<SpeakingPeerRtcVideoRenderer *>(view->property("renderer").value<QObject *>());
        // The track is checked after the renderer has taken the stream. Before that, muting could
        // not have reached the track yet and the check below would prove nothing.
        QTRY_VERIFY(renderer->hasSource());
        QVERIFY(callViewTrackOf(own, WebRtcTrackKind::audio)->enabled());
    }

    void countdownText_data()
    {
        QTest::addColumn<int>("offsetMs"); // from now; INT_MIN: no expiry
        QTest::addColumn<QString>("text");
        // Without an expiry the text is a fixed ten minutes and does not count down. The smallest
        // int stands for "not set", because 0 and negative offsets are real inputs.
        QTest::addRow("no expiry") << std::numeric_limits<int>::min() << "10:00";
        // Below one minute the form changes from mm:ss to seconds with a unit.
        QTest::addRow("59 s ahead") << 59000 << "59 s";
        // Part seconds are cut off, not rounded: 89900 ms are 89 whole seconds, so 01:29 and not
        // 01:30.
        QTest::addRow("just under a minute and a half") << 89900 << "01:29";
        // There is no hours field, so the minutes run past 59: 3600 s give 60 minutes and 00
        // seconds.
        QTest::addRow("one hour") << 3600000 << "60:00";
        // A time already past is held at zero and does not turn negative.
        QTest::addRow("past") << -5000 << "00 s";
    }
    void countdownText()
    {
        QFETCH(int, offsetMs);
        QFETCH(QString, text);
        CallViewsFixture f;
        ManualClock clock;
        QVERIFY2(f.page.loadInline(imports + "SpeakingPeerSessionCountdown {}"), qPrintable(f.page.errors()));
        auto *state = f.page.rootItem()->property("state").value<SpeakingPeerSessionCountdownState *>();
        QVERIFY(state);
        // The manual clock goes in before the expiry is set. It stands still during the test, so
        // the distance is exactly offsetMs and the text can be compared without allowing for
        // elapsed time.
        state->setClock(&clock);
        state->setTimerSource(&clock);
        if (offsetMs != std::numeric_limits<int>::min())
            f.page.rootItem()->setProperty("expiresAt", clock.nowUtc().addMSecs(offsetMs));
        // No wait is needed: a new expiry is worked out at once and does not wait for the next
        // timer tick.
        QCOMPARE(f.page.findItem(QStringLiteral("speakingPeerCountdownText"))->property("text").toString(), text);
    }

    void controlBar_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addRow("all on") << true;
        QTest::addRow("all off") << false;
    }
    void controlBar()
    {
        QFETCH(bool, on);
        CallViewsFixture f;
        // Each action adds its own word to `taps`, so one list shows which actions ran, how often
        // and in what order. No leaveAction is given, on purpose.
        QVERIFY2(f.page.loadInline(imports
                     + "SpeakingPeerCallControlBar { width: 400; property var taps: [];"
                       " videoOnTooltip: 'Video aus'; videoOffTooltip: 'Video an';"
                       " microphoneOnTooltip: 'Mikro aus'; microphoneOffTooltip: 'Mikro an';"
                       " speakerOnTooltip: 'Hörer'; speakerOffTooltip: 'Lautsprecher'; leaveTooltip: 'Verlassen';"
                       " toggleVideoAction: function() { taps = taps.concat(['video']); };"
                       " toggleMicrophoneAction: function() { taps = taps.concat(['mic']); };"
                       " toggleSpeakerAction: function() { taps = taps.concat(['speaker']); } }"),
            qPrintable(f.page.errors()));
        QQuickItem *bar = f.page.rootItem();
        for (const char *flag : {"videoOn", "microphoneOn", "speakerOn"})
            bar->setProperty(flag, on);
        QCOMPARE(bar->implicitHeight(), 68.0);
        // The tool tip names what a tap will do, while the icon below shows the present state:
        // with the camera on the tip is 'Video aus' and the icon is "videocam". Swapping the On
        // and Off texts would tell the learner the opposite.
        const auto tooltipOf
            = [&](const QString &name) { return f.page.findItem(name)->property("tooltip").toString(); };
        QCOMPARE(tooltipOf(QStringLiteral("speakingPeerToggleVideo")),
            on ? QStringLiteral("Video aus") : QStringLiteral("Video an"));
        QCOMPARE(tooltipOf(QStringLiteral("speakingPeerToggleMicrophone")),
            on ? QStringLiteral("Mikro aus") : QStringLiteral("Mikro an"));
        QCOMPARE(tooltipOf(QStringLiteral("speakingPeerToggleSpeaker")),
            on ? QStringLiteral("Hörer") : QStringLiteral("Lautsprecher"));
        QCOMPARE(f.page.findItem(QStringLiteral("speakingPeerToggleVideo"))->property("iconName").toString(),
            on ? QStringLiteral("videocam") : QStringLiteral("videocam_off"));
        QCOMPARE(f.page.findItem(QStringLiteral("speakingPeerToggleMicrophone"))->property("iconName").toString(),
            on ? QStringLiteral("mic") : QStringLiteral("mic_off"));
        QCOMPARE(f.page.findItem(QStringLiteral("speakingPeerToggleSpeaker"))->property("iconName").toString(),
            on ? QStringLiteral("volume_up") : QStringLiteral("hearing"));

        // Without a leave action the leave button is disabled and a tap does nothing.
        QVERIFY(!f.page.findItem(QStringLiteral("speakingPeerLeave"))->isEnabled());
        // The click result is required for the disabled leave button too, so it does not tell
        // whether an action ran. `taps` does: four clicks must leave exactly three entries.
        for (const char *name : {"speakingPeerToggleVideo", "speakingPeerToggleMicrophone", "speakingPeerToggleSpeaker",
                 "speakingPeerLeave"})
            QVERIFY(f.page.click(QString::fromLatin1(name)));
        QCOMPARE(bar->property("taps").toStringList(), (QStringList{"video", "mic", "speaker"}));
    }

    // Host and guest differ in one thing here, whether the panel has a shuffleAction. The short
    // topic has neither description nor talking points, so their areas must disappear instead of
    // leaving a gap.
    void topicPanel_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<bool>("full");
        QTest::addRow("host, full topic") << true << true;
        QTest::addRow("guest, full topic") << false << true;
        QTest::addRow("host, title only") << true << false;
        QTest::addRow("guest, title only") << false << false;
    }
    void topicPanel()
    {
        QFETCH(bool, host);
        QFETCH(bool, full);
        CallViewsFixture f;
        QVERIFY2(f.page.loadInline(imports
                     + "SpeakingPeerCallTopicSidePanel { width: 360; height: 480;"
                       " label: 'Live-Thema'; shuffleLabel: 'Thema wechseln' }"),
            qPrintable(f.page.errors()));
        QQuickItem *panel = f.page.rootItem();
        // The title contains markup characters on purpose; the checks below want them back
        // unchanged and shown as plain text.
        SpeakingPeerTopic topic{QStringLiteral("t1"), QStringLiteral("Urlaub <b>am</b> Meer"), QString(), {}};
        if (full) {
            topic.description = QStringLiteral("Sprechen Sie über Ihren letzten Urlaub.");
            topic.talkingPoints = {QStringLiteral("Wohin?"), QStringLiteral("Mit wem?"), QStringLiteral("Wie lange?")};
        }
        panel->setProperty("topic", speakingPeerTopicViewValue(topic));
        // The brackets around the function make it an expression, so that evaluate() returns the
        // function itself as a callable value. The guest's panel keeps the property unset, and
        // that alone hides the button.
        if (host)
            panel->setProperty(
                "shuffleAction", QVariant::fromValue(f.page.engine().evaluate(QStringLiteral("(function() {})"))));

        // The panel turns the label into capitals itself: 'Live-Thema' goes in, 'LIVE-THEMA' is
        // shown.
        QCOMPARE(f.page.findItem(QStringLiteral("speakingPeerTopicLabel"))->property("text").toString(),
            QStringLiteral("LIVE-THEMA"));
        QQuickItem *title = f.page.findItem(QStringLiteral("speakingPeerTopicTitle"));
        QCOMPARE(title->property("text").toString(), topic.title);
        QCOMPARE(title->property("textFormat").toInt(), int(Qt::PlainText)); // the peer's text, never markup
        QCOMPARE(callViewShown(f.page, QStringLiteral("speakingPeerTopicDescription")), full);
        QCOMPARE(callViewShown(f.page, QStringLiteral("speakingPeerTopicPoints")), full);
        // Counted through the item tree, as findChildren follows QObject parents and could miss
        // the delegates of a Repeater.
        const auto points = visualItems(panel, QStringLiteral("speakingPeerTopicPoint"));
        QCOMPARE(points.size(), full ? 3 : 0);
        QCOMPARE(callViewShown(f.page, QStringLiteral("speakingPeerTopicShuffle")), host);
    }

    void topicShuffleCallsTheAction()
    {
        CallViewsFixture f;
        // A topic with nothing but a title is enough, so the panel has to cope with a plain object
        // whose other fields are undefined.
        QVERIFY2(f.page.loadInline(imports
                     + "SpeakingPeerCallTopicSidePanel { id: p; width: 360; property int shuffles: 0;"
                       " label: 'Live-Thema'; shuffleLabel: 'Thema wechseln'; topic: ({title: 'Essen'});"
                       " shuffleAction: function() { p.shuffles += 1; } }"),
            qPrintable(f.page.errors()));
        QVERIFY(f.page.click(QStringLiteral("speakingPeerTopicShuffle")));
        QCOMPARE(f.page.rootItem()->property("shuffles").toInt(), 1);

        // The label is part of the button: its whole text takes the tap, up to its last letter.
        QQuickItem *label = f.page.findItem(QStringLiteral("speakingPeerTopicShuffleLabel"));
        QVERIFY(label);
        // The label must be as wide as its text needs, with one pixel allowed for rounding. A
        // narrower label would cut the text and make the tap positions below meaningless.
        QVERIFY(label->width() >= label->property("implicitWidth").toReal() - 1);
        // Shares of the text's own width, not of the label's, so both points lie on letters even
        // if the label is stretched. For a text 100 wide they are at 50 and 90.
        for (const qreal share : {0.5, 0.9}) {
            const QPoint at
                = label->mapToScene(QPointF(label->property("implicitWidth").toReal() * share, label->height() / 2))
                      .toPoint();
            // Sent to the window at a chosen point instead of through page.click, because the
            // place of the tap is what is tested here.
            QTest::mouseClick(&f.page.window(), Qt::LeftButton, Qt::NoModifier, at);
        }
        // One click on the button and two on its label.
        QCOMPARE(f.page.rootItem()->property("shuffles").toInt(), 3);
    }

    // The tool tip of a control says what a tap does now: a tap while it is about to show (or
    // showing) changes its words at once, not once the pointer has left.
    void controlTooltipFollowsTheTap_data()
    {
        // `before` is the tip with the flag on, `after` the tip with it off. The test does not set
        // the flags, so the rows count on both starting as on.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("camera") << "speakingPeerToggleVideo"
                                << "Video aus"
                                << "Video an";
        QTest::newRow("microphone") << "speakingPeerToggleMicrophone"
                                    << "Mikro aus"
                                    << "Mikro an";
    }
    void controlTooltipFollowsTheTap()
    {
        QFETCH(QString, button);
        QFETCH(QString, before);
        QFETCH(QString, after);
        CallViewsFixture f;
        // The actions flip the flag as a call page would, so the tip has to change through its
        // binding while the pointer rests on the button.
        QVERIFY2(f.page.loadInline(imports
                     + "SpeakingPeerCallControlBar { id: bar; width: 400;"
                       " videoOnTooltip: 'Video aus'; videoOffTooltip: 'Video an';"
                       " microphoneOnTooltip: 'Mikro aus'; microphoneOffTooltip: 'Mikro an';"
                       " toggleVideoAction: function() { bar.videoOn = !bar.videoOn; };"
                       " toggleMicrophoneAction: function() { bar.microphoneOn = !bar.microphoneOn; } }"),
            qPrintable(f.page.errors()));
        QQuickItem *control = f.page.findItem(button);
        QVERIFY(control);
        // Every tool tip shown, with its text: the control's own, or the one the engine shares.
        const auto shownTips = [&] {
            QStringList texts;
            QList<QObject *> candidates = f.page.rootItem()->findChildren<QObject *>();
            candidates << f.page.engine().findChildren<QObject *>();
            // Compared by class name, which needs no private Qt header. The lists reach hidden
            // tips as well, hence the check of `visible`.
            for (QObject *object : candidates)
                if (object->inherits("QQuickToolTip") && object->property("visible").toBool())
                    texts << object->property("text").toString();
            // The same tip can turn up in both searches. Two tips with different words stay two
            // entries, so a stale tip beside the new one fails the comparison.
            texts.removeDuplicates();
            return texts;
        };
        const QPoint centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint();
        // The pointer has to rest on the button first: hovering is what starts the delay after
        // which a tip appears.
        QTest::mouseMove(&f.page.window(), centre);
        QTRY_VERIFY(control->property("hovered").toBool());
        // A tap before the tool tip shows, and one while it shows.
        QTest::mouseClick(&f.page.window(), Qt::LeftButton, Qt::NoModifier, centre);
        // The first tap falls before the delay is over, so the tip must open with the new words
        // right away.
        QTRY_COMPARE_WITH_TIMEOUT(shownTips(), QStringList{after}, 5000);
        QTest::mouseClick(&f.page.window(), Qt::LeftButton, Qt::NoModifier, centre);
        // The second tap sets the flag back while the tip is open, so the open tip has to return
        // to its first words.
        QTRY_COMPARE_WITH_TIMEOUT(shownTips(), QStringList{before}, 5000);
    }

    void leaveDialog_data()
    {
        // Either the objectName of a button to click, or one of the two words "outside" and
        // "escape" that the test handles itself.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("leave");
        QTest::addRow("leave button") << "speakingPeerLeaveConfirm" << true;
        QTest::addRow("cancel button") << "speakingPeerLeaveCancel" << false;
        QTest::addRow("tap outside") << "outside" << false;
        QTest::addRow("escape") << "escape" << false;
    }
    void leaveDialog()
    {
        QFETCH(QString, how);
        QFETCH(bool, leave);
        CallViewsFixture f;
        // ask() hands the dialog a callback and collects what it is called with. A list rather
        // than one flag, so that a second answer would be noticed.
        QVERIFY2(
            f.page.loadInline(imports
                + "Item { id: page; property var answers: []; anchors.fill: parent;"
                  " function ask() { dialog.ask(function(leave) { page.answers = page.answers.concat([leave]); }); }"
                  " SpeakingPeerLeaveDialog { id: dialog; objectName: 'leaveDialog' } }"),
            qPrintable(f.page.errors()));
        QQuickItem *page = f.page.rootItem();
        QMetaObject::invokeMethod(page, "ask");
        QVERIFY(f.page.waitForItem(QStringLiteral("speakingPeerLeaveConfirm")));
        QCOMPARE(f.page.findItem(QStringLiteral("speakingPeerLeaveTitle"))->property("text").toString(),
            QStringLiteral("Sitzung verlassen?"));
        // The point (5, 5) lies in the window's corner, away from the dialog. Dismissing the
        // dialog this way must answer false and not leave the question open, or a caller would
        // wait for good.
        if (how == QLatin1String("outside"))
            QTest::mouseClick(&f.page.window(), Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == QLatin1String("escape"))
            f.page.pressKey(Qt::Key_Escape);
        else
            QVERIFY(f.page.click(how));
        QTRY_COMPARE(page->property("answers").toList().size(), 1);
        QCOMPARE(page->property("answers").toList().constFirst().toBool(), leave);
        QTRY_VERIFY(!f.page.findObject(QStringLiteral("leaveDialog"))->property("visible").toBool());
        // Leaves time for a late second call, for instance one from the closing of the dialog
        // after a button has already answered.
        QTest::qWait(100);
        QCOMPARE(page->property("answers").toList().size(), 1); // answered once
    }

    void leaveDialogTexts_data()
    {
        QTest::addColumn<QString>("language");
        // In the order in which the test collects them: title, message, cancel, confirm.
        QTest::addColumn<QStringList>("texts");
        QTest::addRow("de") << "de"
                            << QStringList{"Sitzung verlassen?",
                                   "Sie kehren zum Sprechen-Bildschirm zurück. Ihr Partner wird getrennt.", "Abbrechen",
                                   "Verlassen"};
        QTest::addRow("en") << "en"
                            << QStringList{"Leave session?",
                                   "You will return to the Sprechen screen. Your partner will be disconnected.",
                                   "Cancel", "Leave"};
        QTest::addRow("fr") << "fr"
                            << QStringList{"Quitter la session ?",
                                   "Vous retournerez à l'écran Sprechen. Votre partenaire sera déconnecté.", "Annuler",
                                   "Quitter"};
    }
    void leaveDialogTexts()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        // A phone's width, where the long message has to wrap and both buttons must fit beside or
        // below each other in each language.
        CallViewsFixture f({360, 640}, language);
        // Asked without a callback: null must be accepted, as this test reads the texts and gives
        // no answer.
        QVERIFY2(f.page.loadInline(imports
                     + "Item { anchors.fill: parent; Component.onCompleted: dialog.ask(null);"
                       " SpeakingPeerLeaveDialog { id: dialog } }"),
            qPrintable(f.page.errors()));
        QVERIFY(f.page.waitForItem(QStringLiteral("speakingPeerLeaveConfirm")));
        QTest::qWait(300); // the opening transition
        QStringList shownTexts{f.page.findItem(QStringLiteral("speakingPeerLeaveTitle"))->property("text").toString(),
            f.page.findItem(QStringLiteral("speakingPeerLeaveMessage"))->property("text").toString(),
            f.page.findItem(QStringLiteral("speakingPeerLeaveCancel"))->property("label").toString(),
            f.page.findItem(QStringLiteral("speakingPeerLeaveConfirm"))->property("label").toString()};
        QCOMPARE(shownTexts, texts);
        f.page.screenshot(QStringLiteral("speaking_peer_leave_dialog_%1").arg(language));
        // Starts at the window's content item and not at the loaded root, so that a dialog placed
        // in a layer above the page is audited too.
        const auto findings = test::auditLayout(f.page.window().contentItem());
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
    }

    // Everything of a call together, as a call page lays it out, through the layout audit.
    void callViewsLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("language");
        // Two sizes on each side of the 600 limit used below: 360 and 500 give the compact layout,
        // 800 and 1280 the wide one. With three languages that makes twelve rows, named like "360
        // de".
        for (const auto &[width, height] :
            {std::pair{360, 740}, std::pair{500, 800}, std::pair{800, 600}, std::pair{1280, 800}}) {
            for (const QString language : {"de", "en", "fr"})
                QTest::addRow("%d %s", width, qPrintable(language)) << width << height << language;
        }
    }
    void callViewsLayout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, language);
        CallViewsFixture f({width, height}, language);
        // Decides four things in the QML below: one column or three, whether the topic panel fills
        // the height, its preferred height, and its `compact` flag. They belong together, so
        // change them as a set.
        const bool compact = width < 600;
        // The extra import must follow directly on the shared ones, before the first object. In
        // the compact layout the topic panel takes its implicit height and leaves the rest to the
        // two media panels; in the wide one -1 means no preferred height, and it fills its column.
        const bool loaded = f.page.loadInline(imports
            + "import QtQuick.Layouts\n"
              "Rectangle { id: page; color: VkTheme.palette.scaffoldBackground;"
              " property var remote: null; property var own: null; property var expiry: null;"
              " ColumnLayout { anchors.fill: parent; anchors.margins: 16; spacing: 12;"
              "  SpeakingPeerSessionCountdown { objectName: 'countdown'; expiresAt: page.expiry }"
              "  GridLayout { Layout.fillWidth: true; Layout.fillHeight: true;"
              "   columns: "
            + QByteArray(compact ? "1" : "3")
            + "; rowSpacing: 12; columnSpacing: 12;"
              "   SpeakingPeerCallMediaPanel { Layout.fillWidth: true; Layout.fillHeight: true;"
              "    displayName: 'Jonas Becker-Schmidt von Hohenstein'; initials: 'JB'; isRemote: true;"
              "    pollStream: true; stream: page.remote; micEnabled: false }"
              "   SpeakingPeerCallMediaPanel { Layout.fillWidth: true; Layout.fillHeight: true;"
              "    displayName: 'Mira'; initials: 'MH'; mirror: true; stream: page.own;"
              "    switchCameraLabel: 'Kamera'; switchCameraAction: function() {} }"
              "   SpeakingPeerCallTopicSidePanel { Layout.fillWidth: true;"
              "    Layout.fillHeight: "
            + QByteArray(compact ? "false" : "true")
            + ";"
              "    Layout.preferredHeight: "
            + QByteArray(compact ? "implicitHeight" : "-1")
            + ";"
              "    compact: "
            + QByteArray(compact ? "true" : "false")
            + "; label: 'Live-Thema';"
              "    shuffleLabel: 'Thema wechseln';"
              "    shuffleAction: function() {}; topic: ({title: 'Urlaub am Meer', description:"
              "     'Erzählen Sie von Ihrem letzten Urlaub und was Ihnen gefallen hat.',"
              "     talkingPoints: ['Wohin sind Sie gefahren?', 'Mit wem?', 'Was hat Ihnen gefallen?']}) } }"
              "  SpeakingPeerCallControlBar { Layout.fillWidth: true; videoOnTooltip: 'x'; videoOffTooltip: 'x';"
              "   microphoneOnTooltip: 'x'; microphoneOffTooltip: 'x'; speakerOnTooltip: 'x';"
              "   speakerOffTooltip: 'x'; leaveTooltip: 'x'; toggleVideoAction: function() {};"
              "   toggleMicrophoneAction: function() {}; toggleSpeakerAction: function() {};"
              "   leaveAction: function() {} } } }");
        QVERIFY2(loaded, qPrintable(f.page.errors()));
        QQuickItem *page = f.page.rootItem();
        auto remote = test::fakeStream(QStringLiteral("remote"), 1, 1);
        // Muted before the panel gets the stream, so it starts with the camera-off badge and does
        // not depend on the poll. With micEnabled false in the QML both badges stand beside a long
        // name, the tightest case for the panel.
        callViewTrackOf(remote, WebRtcTrackKind::video)->setMutedByEngine(true);
        page->setProperty("remote", SpeakingPeerMediaStreamRef::toVariant(remote));
        page->setProperty("own", SpeakingPeerMediaStreamRef::toVariant(test::fakeStream(QStringLiteral("own"), 1, 1)));
        // 570 s ahead gives the mm:ss form. Part seconds are cut off, so a moment later the text
        // is 09:29 and not 09:30; nothing here compares it.
        page->setProperty("expiry", QDateTime::currentDateTimeUtc().addSecs(9 * 60 + 30));
        QTest::qWait(300);
        f.page.screenshot(QStringLiteral("speaking_peer_call_views_%1_%2").arg(width).arg(language));
        // The panel's name strip cuts a long name with an ellipsis by design.
        auto findings = test::auditLayout(page);
        // Both conditions must hold, so the exception stays narrow: 'Mira' cut short, or the
        // partner's name failing in some other way, still counts as a finding.
        findings.removeIf([](const test::LayoutFinding &finding) {
            return finding.kind == QLatin1String("elided") && finding.text.startsWith(QLatin1String("Jonas"));
        });
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
    }
};

// Supplies main() with the application object that windows and timers need. The moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestSpeakingPeerCallViews)
#include "tst_speaking_peer_call_views.moc"
