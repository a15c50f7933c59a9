// The call page over the app's route table, with the scripted WebRTC engine and a recording room
// socket: names and actions by route, the topic's draw and then its panel, the banners and
// notices of a partner who drops and returns, the leave question and the end of the call, and
// the two layouts.

#include "core/localization/l10n/app_localizations.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/presentation/speaking_peer_call_notifier.h"
#include "features/speaking_peer/services/speaking_peer_call_media_service.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"
#include "shared/widgets/vk_snack_bar.h"

#include "../route_table_pages.h"
#include "peer_call_doubles.h"
#include "recording_peer_socket.h"
#include "support/fake_webrtc.h"
#include "support/page_harness.h" // drives pages: kept out of the sanitizer build

#include <QQuickItem>
#include <QTest>

#include <cmath>

using namespace vesk;
using vesk::test::FakeDisplayNames;
using vesk::test::FakeHostTokens;
using vesk::test::FakeRepository;
using vesk::test::fakeStream;
using vesk::test::FakeWebRtc;
using vesk::test::RecordingSocket;
using vesk::test::RouteTablePages;
using vesk::test::ScriptedClient;

namespace {

// Each query that names a session uses this id, and leavingThroughTheQuestion looks for it again
// in the repository's recorded "forget" call.
const QString callPageRoom = QStringLiteral("2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f60");

// One call page with its doubles. Each test builds its own on the stack, sets any failures on the
// doubles, calls load(), waits for started(), then plays the partner and the server through
// partnerArrives() and deliver(). What the page did is read back from the recording socket, the
// route name and the snack bar state.
struct CallPage {
    // The query is appended to the route as it stands, so it must bring its own question mark. The
    // default window is wide enough for the layout with the topic beside the stage, which begins
    // at 1024.
    explicit CallPage(const QString &query, QSize window = {1280, 900})
        : pages(window, QStringLiteral("/speaking-peer/call") + query,
            {override(speakingPeerSocketClientProvider, std::shared_ptr<SpeakingPeerSocketClient>(socket)),
                override(speakingPeerWebRtcClientProvider, std::shared_ptr<SpeakingPeerWebRtcClient>(client)),
                override(speakingPeerSignalingServiceProvider, signaling),
                override(speakingPeerCallMediaServiceProvider, media),
                override(speakingPeerHostSocketServiceProvider,
                    std::make_shared<SpeakingPeerHostSocketService>(socket, std::make_shared<FakeHostTokens>())),
                override(speakingPeerSessionServiceProvider, std::make_shared<SpeakingPeerSessionService>(repository)),
                override(speakingPeerAuthTokenResolverProvider,
                    SpeakingPeerAuthTokenResolver([]() -> QCoro::Task<std::optional<QString>> {
                        // The token is ready at once, so no test waits for a sign-in.
                        co_return std::optional<QString>(QStringLiteral("access-1"));
                    })),
                override(
                    speakingPeerDisplayNameStorageProvider, std::shared_ptr<SpeakingPeerDisplayNameStorage>(names)),
                override(userFromSecureStorageProvider, std::optional<UserModel>())})
    {
        // The body runs after the page harness is built but before load(), so the repository
        // already has an expiry an hour ahead when the page comes up.
        repository->expiresAt = QDateTime::currentDateTimeUtc().addSecs(3600);
    }

    [[nodiscard]] bool load()
    {
        // Loading the route is not enough: the page item has to exist as well, because call() and
        // the dialog lookups start from it.
        return pages.load() && pages.page().waitForItem(QStringLiteral("speakingPeerCallPage"));
    }
    // Looked up afresh on each use and not stored, so the result is null when the page is not
    // there, for instance before load().
    [[nodiscard]] SpeakingPeerCallNotifier *call()
    {
        QObject *page = pages.page().findObject(QStringLiteral("speakingPeerCallPage"));
        return page ? page->findChild<SpeakingPeerCallNotifier *>() : nullptr;
    }
    [[nodiscard]] bool shown(const QString &name) const { return pages.shown(name); }
    // Counts from the construction of the socket, not from the last check, so a test that expects
    // a second message compares with the running total.
    [[nodiscard]] int count(const QString &prefix) const { return int(socket->sent(prefix).size()); }
    // Gives the message's id and not its translated text, so the checks hold in any language. An
    // empty string means that no snack bar is showing.
    [[nodiscard]] QString snack()
    {
        const SnackBarState state = pages.container().read(snackBarProvider);
        return state.shown() ? state.message.id : QString();
    }
    // True once neither the identity nor the media is loading any more. A start that failed counts
    // too, which is why the failure row can wait on it. Without a notifier it is false, so it can
    // be polled from the first moment.
    [[nodiscard]] bool started()
    {
        return call() && !call()->state().isLoadingIdentity && !call()->state().isLoadingMedia;
    }
    // The stream comes in through the WebRTC client and not as a socket event, so a test can order
    // it freely against the topics and departures it delivers.
    void partnerArrives() { client->showRemote(fakeStream(QStringLiteral("partner"), 1, 1)); }
    void deliver(const SpeakingPeerSocketEvent &event) { socket->deliver(event); }

    // Members are initialised in the order they are declared, whatever the constructor's list
    // says. The client is made from the engine, and the signaling service from the socket, so each
    // has to stand below what it uses.
    std::shared_ptr<FakeWebRtc> engine = std::make_shared<FakeWebRtc>();
    std::shared_ptr<RecordingSocket> socket = std::make_shared<RecordingSocket>();
    std::shared_ptr<ScriptedClient> client = std::make_shared<ScriptedClient>(*engine);
    std::shared_ptr<SpeakingPeerSignalingService> signaling = std::make_shared<SpeakingPeerSignalingService>(socket);
    // Built on the same client, signaling service and socket that the overrides hand to the page,
    // so whatever this service sends lands in the one recording that count() reads.
    std::shared_ptr<SpeakingPeerCallMediaService> media = std::make_shared<SpeakingPeerCallMediaService>(
        client, signaling, socket,
        []() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(QStringLiteral("access-1")); },
        []() -> QCoro::Task<QList<QVariantMap>> { co_return QList<QVariantMap>{}; });
    std::shared_ptr<FakeRepository> repository = std::make_shared<FakeRepository>();
    std::shared_ptr<FakeDisplayNames> names = std::make_shared<FakeDisplayNames>();
    // Has to stay the last member: its initialiser copies the pointers above into the overrides,
    // and they would not be constructed yet if it came earlier. Being last, it is also destroyed
    // first, while the doubles still exist.
    RouteTablePages pages;
};

// WCAG contrast ratio of two opaque colours.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each sRGB channel is made linear and then weighted, green most and blue
    // least. Black gives 0 and white gives 1.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The items under `root` (by their visual parents) with that object name, in order.
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    // Goes through childItems(), which follows the visual tree, so it also reaches items whose
    // QObject parent lies elsewhere, as with a Repeater's delegates. A match comes before its own
    // descendants. The root itself is not tested and must not be null.
    QList<QQuickItem *> found;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            found << child;
        found << itemsNamed(child, name);
    }
    return found;
}

// Only the id and the title vary. The description and the two talking points are fixed, which is
// enough for tests that look at the draw and the panel but not at the points.
SpeakingPeerTopicChangedEvent topicEvent(const QString &id, const QString &title)
{
    return {SpeakingPeerTopic{
        id, title, QStringLiteral("Planen Sie gemeinsam."), {QStringLiteral("Wohin?"), QStringLiteral("Wann?")}}};
}

} // namespace

// The tests share nothing but the translators: each builds a CallPage of its own. Most rows follow
// one pattern, which is to load, wait for started(), deliver events, and poll with QTRY macros
// because the page reacts through the event loop.
class TestSpeakingPeerCallPage : public QObject {
    Q_OBJECT
private:
    // Shared by all the tests, so a language set in one would stay for the next if init() did not
    // put English back.
    LanguageTranslators m_translators;

private Q_SLOTS:
    // Runs before every test row. A failed check returns from its test at once and skips the reset
    // at the end, so this is what keeps a German or French row from changing the English texts
    // expected later.
    void init() { m_translators.apply(QStringLiteral("en")); }
    // By now the test's CallPage is gone, but the stop of its call may still run as a detached
    // task. Waiting for the count to reach zero keeps it out of the next test. The result is
    // dropped, so a wait that times out does not fail the test.
    void cleanup()
    {
        (void)test::waitFor([] { return runningDetachedTasks(QStringLiteral("peer call stop")) == 0; });
    }

    // What the route's query gives: the title, the actions, whether media starts.
    void byRoute_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("media");
        // Without a session id there is nothing to join: the title falls back to a demo name and
        // neither the socket nor the engine is touched.
        QTest::newRow("no partner name, no session") << "?role=guest"
                                                     << "Partner (demo)" << false << false << false;
        // The name is expected just as the query spells it, with its small first letter.
        QTest::newRow("host from the lobby")
            << "?role=host&fromLobby=true&partnerName=bea&sessionId=" + callPageRoom << "bea" << true << true << true;
        // The values are compared exactly: "Host" is not "host" and "1" is not "true". The session
        // id alone still starts the media.
        QTest::newRow("role Host is a guest, fromLobby 1 is not the lobby")
            << "?role=Host&fromLobby=1&partnerName=Ben&sessionId=" + callPageRoom << "Ben" << false << false << true;
    }
    void byRoute()
    {
        QFETCH(QString, query);
        QFETCH(bool, media);
        CallPage page(query);
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        // The title and the actions are read only after loading has ended, so the checks see the
        // settled page.
        QTRY_VERIFY(page.started());
        QTEST(page.pages.text(QStringLiteral("speakingPeerCallTitle")), "title");
        QTEST(page.shown(QStringLiteral("speakingPeerCallShuffle")), "shuffle");
        QTEST(page.shown(QStringLiteral("speakingPeerCallReport")), "report");
        // A connection in the engine is the sign that media started, so this checks both
        // directions: one exists with a session and none without.
        QCOMPARE(!page.engine->connections().isEmpty(), media);
        if (!media) {
            // "Partner (demo)" gives the single initial P: the word in brackets adds no second
            // letter.
            QCOMPARE(
                page.pages.property(QStringLiteral("speakingPeerCallPartnerPanel"), "initials"), QStringLiteral("P"));
            QCOMPARE(page.pages.property(QStringLiteral("speakingPeerCallPartnerPanel"), "awaitingMessage"),
                QStringLiteral("Establishing connection…"));
            QVERIFY(page.socket->calls.isEmpty());
        }
    }

    // A topic before the partner's stream shows nothing; then the draw plays and the panel follows;
    // the host's shuffle brings a new draw with the panel hidden meanwhile.
    void topicRevealThenPanel()
    {
        // The host's role is needed here, since the shuffle button is shown to the host and not to
        // a guest.
        CallPage page("?role=host&partnerName=Bea&sessionId=" + callPageRoom);
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        QTRY_VERIFY(page.started());
        page.deliver(topicEvent(QStringLiteral("t1"), QStringLiteral("Urlaub planen")));
        // That something does not appear cannot be polled for, so the page gets a moment in which
        // it could wrongly show the topic.
        QTest::qWait(50);
        QVERIFY(!page.shown(QStringLiteral("speakingPeerCallReveal")));
        QVERIFY(!page.shown(QStringLiteral("speakingPeerCallTopicPanel")));

        page.partnerArrives();
        QTRY_VERIFY(page.shown(QStringLiteral("speakingPeerCallReveal")));
        QCOMPARE(page.count("shuffle-topic"), 0); // a topic was already there
        QVERIFY(!page.shown(QStringLiteral("speakingPeerCallTopicPanel")));
        // The draw has to play to its end before the panel replaces it, so the limit is longer
        // than the five seconds QTRY_VERIFY allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(page.shown(QStringLiteral("speakingPeerCallTopicPanel")), 6000);
        QVERIFY(!page.shown(QStringLiteral("speakingPeerCallReveal")));
        page.pages.page().screenshot(QStringLiteral("speaking_peer_call_topic_1280_en"));

        // The click only sends the request. The topic changes when the server's answer arrives,
        // which the test delivers itself once the request has been recorded.
        QVERIFY(page.pages.page().click(QStringLiteral("speakingPeerCallShuffle")));
        QTRY_COMPARE(page.count("shuffle-topic"), 1);
        page.deliver(topicEvent(QStringLiteral("t2"), QStringLiteral("Ein Fest")));
        // The second draw must hide the panel again, or the new topic could be read before it was
        // drawn.
        QTRY_VERIFY(page.shown(QStringLiteral("speakingPeerCallReveal")));
        QVERIFY(!page.shown(QStringLiteral("speakingPeerCallTopicPanel")));
        QTRY_VERIFY_WITH_TIMEOUT(page.shown(QStringLiteral("speakingPeerCallTopicPanel")), 6000);
    }

    // The host asks for another topic before the partner's stream is there (a partner without
    // camera or microphone, a connection still being made): the topic it asked for is drawn and
    // then shown; one nobody asked for waits for the partner.
    void aTopicTheHostAskedForShowsBeforeThePartner()
    {
        CallPage page("?role=host&partnerName=Bea&sessionId=" + callPageRoom);
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        QTRY_VERIFY(page.started());
        // Makes sure that the partner really is not there yet. Otherwise the topic would show for
        // the ordinary reason and the test would prove nothing.
        QVERIFY(!page.call()->state().isRemoteStreamReady);
        QVERIFY(page.pages.page().click(QStringLiteral("speakingPeerCallShuffle")));
        QTRY_COMPARE(page.count("shuffle-topic"), 1);
        page.deliver(topicEvent(QStringLiteral("t2"), QStringLiteral("Ein Fest")));
        QTRY_VERIFY(page.shown(QStringLiteral("speakingPeerCallReveal")));
        QTRY_VERIFY_WITH_TIMEOUT(page.shown(QStringLiteral("speakingPeerCallTopicPanel")), 6000);
        QCOMPARE(page.pages.text(QStringLiteral("speakingPeerTopicTitle")), QStringLiteral("Ein Fest"));
        page.pages.page().screenshot(QStringLiteral("speaking_peer_call_topic_before_partner_1280_en"));
        // Checked again at the end: no stream slipped in meanwhile, so it was the host's request
        // that let the topic through.
        QVERIFY(!page.call()->state().isRemoteStreamReady);
    }

    // A learner without a microphone or camera reads why, and the control bar shows the device
    // off; with neither the call still starts. A start that fails says so in its banner and in
    // the partner panel instead of "connecting".
    void missingDevicesAndAFailedStartAreSaid_data()
    {
        QTest::addColumn<bool>("microphoneMissing");
        QTest::addColumn<bool>("cameraMissing");
        QTest::addColumn<bool>("startFails");
        QTest::newRow("no microphone") << true << false << false;
        QTest::newRow("no camera") << false << true << false;
        QTest::newRow("neither") << true << true << false;
        QTest::newRow("the start fails") << false << false << true;
    }
    void missingDevicesAndAFailedStartAreSaid()
    {
        QFETCH(bool, microphoneMissing);
        QFETCH(bool, cameraMissing);
        QFETCH(bool, startFails);
        CallPage page("?role=guest&partnerName=Bea&sessionId=" + callPageRoom);
        // The failures have to be set before load(), because the media start follows from loading
        // the page and would otherwise find working devices and a working socket.
        page.engine->setMicrophoneMissing(microphoneMissing);
        page.engine->setCameraMissing(cameraMissing);
        page.socket->failConnect = startFails;
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        QTRY_VERIFY(page.started());
        // Each banner is compared with its own flag, so a row also fails when a banner shows that
        // it did not ask for. With no microphone, for instance, the camera and failure banners
        // must stay hidden.
        QCOMPARE(page.shown(QStringLiteral("speakingPeerCallMicrophoneBanner")), microphoneMissing);
        QCOMPARE(page.shown(QStringLiteral("speakingPeerCallCameraBanner")), cameraMissing);
        QCOMPARE(page.shown(QStringLiteral("speakingPeerCallMediaFailedBanner")), startFails);
        if (microphoneMissing)
            QCOMPARE(page.pages.text(QStringLiteral("speakingPeerCallMicrophoneBannerText")),
                QStringLiteral("No microphone available. Your partner cannot hear you."));
        if (cameraMissing)
            QCOMPARE(page.pages.text(QStringLiteral("speakingPeerCallCameraBannerText")),
                QStringLiteral("No camera available. Your partner cannot see you."));
        // The icon follows the device and not the call: in the row where the start fails both
        // devices exist, so both switches still show them as on.
        QCOMPARE(page.pages.property(QStringLiteral("speakingPeerToggleMicrophone"), "iconName"),
            microphoneMissing ? QStringLiteral("mic_off") : QStringLiteral("mic"));
        QCOMPARE(page.pages.property(QStringLiteral("speakingPeerToggleVideo"), "iconName"),
            cameraMissing ? QStringLiteral("videocam_off") : QStringLiteral("videocam"));
        // A tap on a missing device's switch turns nothing on.
        if (microphoneMissing) {
            // The icon already reads mic_off before the click, so the short wait is what gives a
            // wrong switch-on the time to show.
            QVERIFY(page.pages.page().click(QStringLiteral("speakingPeerToggleMicrophone")));
            QTest::qWait(50);
            QCOMPARE(page.pages.property(QStringLiteral("speakingPeerToggleMicrophone"), "iconName"),
                QStringLiteral("mic_off"));
        }
        if (startFails) {
            QCOMPARE(page.pages.text(QStringLiteral("speakingPeerCallMediaFailedBannerText")),
                QStringLiteral("The call's sound and video failed. Leave the session and try again."));
            QCOMPARE(page.pages.property(QStringLiteral("speakingPeerCallPartnerPanel"), "awaitingMessage"),
                QStringLiteral("The call's sound and video failed. Leave the session and try again."));
            page.pages.page().screenshot(QStringLiteral("speaking_peer_call_media_failed_1280_en"));
        } else {
            // A missing device is no failure of the call: the partner panel goes on saying that
            // the connection is being made.
            QCOMPARE(page.pages.property(QStringLiteral("speakingPeerCallPartnerPanel"), "awaitingMessage"),
                QStringLiteral("Establishing connection…"));
        }
        if (microphoneMissing && cameraMissing)
            page.pages.page().screenshot(QStringLiteral("speaking_peer_call_no_devices_1280_en"));
    }

    // Without a camera the learner's own tile shows the avatar on the panel's light surface: the
    // "you" label stands on a ground of its own that it reads well on, at either width (the
    // pictures are looked at).
    void theOwnLabelReadsWithoutACamera_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::newRow("360 de") << 360 << "de";
        QTest::newRow("1280 fr") << 1280 << "fr";
    }
    void theOwnLabelReadsWithoutACamera()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        m_translators.apply(language);
        CallPage page("?role=guest&partnerName=Bea&sessionId=" + callPageRoom, {width, 760});
        // Set before load(), so that the own panel has no picture from the start and falls back to
        // the avatar.
        page.engine->setCameraMissing(true);
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        QTRY_VERIFY(page.started());
        // The pixel read below depends on what lies behind the label, so the avatar has to be in
        // place first.
        QTRY_COMPARE(
            page.pages.property(QStringLiteral("speakingPeerCallOwnPanel"), "content"), QStringLiteral("avatar"));
        const auto *label = page.pages.page().findItem(QStringLiteral("speakingPeerCallYouLabel"));
        QVERIFY(label && label->isVisible());
        // The image is read back from the window, so a frame with the current state must have been
        // drawn before it is grabbed.
        QVERIFY(page.pages.page().waitForFrame());
        const QImage shot = page.pages.page().window().grabWindow();
        // Just left of the words, inside whatever they stand on.
        const qreal textLeft = (label->width() - label->property("contentWidth").toReal()) / 2;
        const QPointF probe = label->mapToScene({textLeft - 3, label->height() / 2});
        const QColor ground = shot.pixelColor(probe.toPoint());
        const QColor text = label->property("color").value<QColor>();
        // 4.5 to 1 is the WCAG AA minimum for text of normal size. The message names both colours
        // and the ratio, so a failure can be judged without the picture.
        QVERIFY2(contrast(text, ground) >= 4.5,
            qPrintable(QStringLiteral("%1 on %2: %3").arg(text.name(), ground.name()).arg(contrast(text, ground))));
        page.pages.page().screenshot(
            QStringLiteral("speaking_peer_call_own_label_no_camera_%1_%2").arg(width).arg(language));
        m_translators.apply(QStringLiteral("en"));
    }

    // The host's partner closes the tab: the banner; a new guest: the notice that they are back.
    void aPartnerWhoDropsAndReturns()
    {
        CallPage page("?role=host&partnerName=Bea&sessionId=" + callPageRoom);
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        QTRY_VERIFY(page.started());
        page.partnerArrives();
        // The partner has to be fully there before leaving, or the later notice would announce a
        // first arrival and not a return.
        QTRY_VERIFY(page.call()->state().isRemoteStreamReady);
        page.deliver(SpeakingPeerPartnerLeftEvent{});
        QTRY_VERIFY(page.shown(QStringLiteral("speakingPeerCallPartnerBanner")));
        QCOMPARE(page.pages.text(QStringLiteral("speakingPeerCallPartnerBannerText")),
            QStringLiteral("Your partner closed their tab. Waiting for them to return…"));
        QCOMPARE(page.pages.property(QStringLiteral("speakingPeerCallPartnerPanel"), "awaitingMessage"),
            QStringLiteral("Waiting for your partner to return…"));
        page.pages.page().screenshot(QStringLiteral("speaking_peer_call_partner_left_360_en"));
        // The return is a join event and not a new stream: the notice and the vanishing banner
        // depend on this message alone.
        page.deliver(SpeakingPeerParticipantJoinedEvent{QStringLiteral("u2"), QStringLiteral("Bea")});
        QTRY_COMPARE(page.snack(), QStringLiteral("speakingPeerCallPartnerBack"));
        QVERIFY(!page.shown(QStringLiteral("speakingPeerCallPartnerBanner")));
        // The total for the whole call, not the number since the return. A returning partner needs
        // a fresh offer, so the host must have sent two by now.
        QTRY_COMPARE(page.count("offer "), 2);
    }

    // The mirror of the test above for the guest's side: the host's absence has its own events,
    // its own banner and its own notice, and the banner must be gone once the notice shows.
    void theGuestWaitsForTheHost()
    {
        CallPage page("?role=guest&partnerName=Bea&sessionId=" + callPageRoom);
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        QTRY_VERIFY(page.started());
        page.deliver(SpeakingPeerHostDisconnectedEvent{});
        QTRY_VERIFY(page.shown(QStringLiteral("speakingPeerCallHostBanner")));
        page.deliver(SpeakingPeerHostReconnectedEvent{});
        QTRY_COMPARE(page.snack(), QStringLiteral("speakingPeerHostReconnected"));
        QVERIFY(!page.shown(QStringLiteral("speakingPeerCallHostBanner")));
    }

    // The back action asks first; cancelling keeps the call, leaving goes to the hub without a word.
    void leavingThroughTheQuestion()
    {
        CallPage page("?role=guest&partnerName=Bea&sessionId=" + callPageRoom);
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        QTRY_VERIFY(page.started());
        // The dialog is part of the page from the start and is found before it is opened. The same
        // object serves both questions below, so one lookup is enough.
        QObject *dialog = page.pages.page()
                              .findObject(QStringLiteral("speakingPeerCallPage"))
                              ->findChild<QObject *>(QStringLiteral("speakingPeerCallLeaveDialog"));
        QVERIFY(dialog);
        // The Escape key stands for the back action. The property "asking" tells when the question
        // is open, and only then is it answered.
        page.pages.page().pressKey(Qt::Key_Escape);
        QTRY_VERIFY(dialog->property("asking").toBool());
        // Answers through the dialog's own function and not by a click, so the test does not
        // depend on its buttons. False means stay and true means leave.
        QMetaObject::invokeMethod(dialog, "finish", Q_ARG(QVariant, false));
        QTest::qWait(50);
        QCOMPARE(page.pages.routeName(), QStringLiteral("speakingPeerCall"));
        // A cancelled question must send nothing to the room, or the partner would see the learner
        // leave while the call goes on here.
        QCOMPARE(page.count("leave-room"), 0);

        page.pages.page().pressKey(Qt::Key_Escape);
        QTRY_VERIFY(dialog->property("asking").toBool());
        QMetaObject::invokeMethod(dialog, "finish", Q_ARG(QVariant, true));
        // The hub's route shows that leaving went through. The checks after it then look at its
        // traces: one leave message, the session forgotten in the repository, and no notice.
        QTRY_COMPARE(page.pages.routeName(), QStringLiteral("speakingPeer"));
        QCOMPARE(page.count("leave-room"), 1);
        QVERIFY(page.repository->calls.contains("forget " + callPageRoom));
        QCOMPARE(page.snack(), QString());
    }

    // Leaving while the partner is away lands on the hub without a word: nobody came back.
    void leavingWhileThePartnerIsAway_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("banner");
        QTest::newRow("the host, its guest gone") << "host"
                                                  << "speakingPeerCallPartnerBanner";
        QTest::newRow("the guest, its host gone") << "guest"
                                                  << "speakingPeerCallHostBanner";
    }
    void leavingWhileThePartnerIsAway()
    {
        QFETCH(QString, role);
        QFETCH(QString, banner);
        CallPage page("?role=" + role + "&partnerName=Bea&sessionId=" + callPageRoom);
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        QTRY_VERIFY(page.started());
        page.partnerArrives();
        QTRY_VERIFY(page.call()->state().isRemoteStreamReady);
        // Each side learns of the other's absence through a different event, so the role picks the
        // one that raises the banner named in the row.
        if (role == QLatin1String("host"))
            page.deliver(SpeakingPeerPartnerLeftEvent{});
        else
            page.deliver(SpeakingPeerHostDisconnectedEvent{});
        QTRY_VERIFY(page.shown(banner));
        // Taken after the banner is up and before leaving, so the comparison at the end covers
        // just what leaving itself could have announced.
        const SnackBarState before = page.pages.container().read(snackBarProvider);
        QObject *dialog = page.pages.page()
                              .findObject(QStringLiteral("speakingPeerCallPage"))
                              ->findChild<QObject *>(QStringLiteral("speakingPeerCallLeaveDialog"));
        QVERIFY(dialog);
        page.pages.page().pressKey(Qt::Key_Escape);
        QTRY_VERIFY(dialog->property("asking").toBool());
        QMetaObject::invokeMethod(dialog, "finish", Q_ARG(QVariant, true));
        QTRY_COMPARE(page.pages.routeName(), QStringLiteral("speakingPeer"));
        QCOMPARE(page.count("leave-room"), 1);
        // Leaves time for a late notice, such as one set off when the "partner away" state is
        // cleared during the stop.
        QTest::qWait(100);
        QCOMPARE(page.snack(), QString());
        // The serial counts the messages shown, so it also catches one that came and went before
        // the check, when snack() would already be empty again.
        QCOMPARE(page.pages.container().read(snackBarProvider).serial, before.serial);
    }

    // The room's end shows its text once and lands on the hub.
    void theRoomsEndShowsItsTextOnce_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("text");
        QTest::newRow("room full") << "room-full"
                                   << "speakingPeerRoomFull";
        QTest::newRow("room ended") << "room-ended"
                                    << "speakingPeerSessionEnded";
        QTest::newRow("the room refused") << "unauthorized"
                                          << "speakingPeerSignalingUnauthorized";
    }
    void theRoomsEndShowsItsTextOnce()
    {
        QFETCH(QString, event);
        CallPage page("?role=guest&partnerName=Bea&sessionId=" + callPageRoom);
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        QTRY_VERIFY(page.started());
        // The starting point for the count below: the test asks how many messages the end added,
        // not how many there were.
        const SnackBarState before = page.pages.container().read(snackBarProvider);
        if (event == QLatin1String("room-full"))
            page.deliver(SpeakingPeerRoomFullEvent{});
        else if (event == QLatin1String("unauthorized"))
            page.deliver(SpeakingPeerSignalingErrorEvent{QStringLiteral("speakingPeerSignalingUnauthorized")});
        else
            page.deliver(SpeakingPeerRoomEndedEvent{});
        // A second end follows in every row, so "room ended" gets the same event twice and the
        // others get a different one. The first has to win: its text stays and the second adds no
        // message.
        page.deliver(SpeakingPeerRoomEndedEvent{});
        QTRY_COMPARE(page.pages.routeName(), QStringLiteral("speakingPeer"));
        QTEST(page.snack(), "text");
        // The snack bar is checked by id, so this makes sure that the id also has an English text.
        // It does not depend on the row and relies on the language set in init().
        QCOMPARE(qtTrId("speakingPeerSignalingUnauthorized"), QStringLiteral("You are not authorized for this room."));
        // Exactly one new message: with a serial of 4 before, 5 passes, while 6 would mean that
        // the second event had been announced too.
        QCOMPARE(page.pages.container().read(snackBarProvider).serial, before.serial + 1);
        // The room has already ended or refused the learner, so there is nothing left to leave and
        // no message may go out.
        QCOMPARE(page.count("leave-room"), 0);
    }

    // However narrow the page, every talking point and the topic button can be scrolled to, and
    // the call's controls leave the partner's name readable.
    void everyPointAndThePartnersNameStayReachable_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("360") << 360;
        QTest::newRow("1280") << 1280;
    }
    void everyPointAndThePartnersNameStayReachable()
    {
        QFETCH(int, width);
        m_translators.apply(QStringLiteral("de"));
        CallPage page("?role=host&partnerName=Bea&sessionId=" + callPageRoom, {width, 760});
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        QTRY_VERIFY(page.started());
        page.partnerArrives();
        // Four points under a longer title and description make the card taller than the two
        // points of topicEvent() would, so that the narrow layout has to scroll.
        page.deliver(SpeakingPeerTopicChangedEvent{SpeakingPeerTopic{QStringLiteral("t4"),
            QStringLiteral("Ein Wochenende planen"), QStringLiteral("Planen Sie gemeinsam ein Wochenende."),
            {QStringLiteral("Wann?"), QStringLiteral("Was unternehmen Sie?"), QStringLiteral("Wer kommt mit?"),
                QStringLiteral("Was kostet es?")}}});
        QTRY_VERIFY_WITH_TIMEOUT(page.shown(QStringLiteral("speakingPeerCallTopicPanel")), 8000);
        QQuickItem *panel = page.pages.page().findItem(QStringLiteral("speakingPeerCallTopicPanel"));
        QVERIFY(panel);
        // All rectangles here are in scene coordinates, so items with different parents can be
        // compared directly.
        const QRectF panelRect(panel->mapToScene({0, 0}), panel->size());
        const QList<QQuickItem *> points = itemsNamed(panel, QStringLiteral("speakingPeerTopicPoint"));
        QCOMPARE(points.size(), 4);
        QQuickItem *shuffle = panel->findChild<QQuickItem *>(QStringLiteral("speakingPeerTopicShuffle"));
        QVERIFY(shuffle && shuffle->isVisible());
        // Below 1024 the topic card stands above the stage at a fixed height. At 1024 and wider
        // everything has to fit without scrolling, so there the positions are checked as they are.
        if (width < 1024) {
            // The card scrolls: at its end the last point and the button lie inside it.
            auto *body = panel->findChild<QQuickItem *>(QStringLiteral("speakingPeerTopicBody"));
            QVERIFY(body);
            QVERIFY(body->property("interactive").toBool());
            // The furthest a list can scroll is its content height less its own height: content
            // 400 high in a body of 130 ends at 270.
            body->setProperty("contentY", body->property("contentHeight").toReal() - body->height());
            QTest::qWait(50);
        }
        // These two are the lowest things on the card, so they are the ones that could be cut off.
        // An item that just touches the panel's edge still counts as inside.
        for (QQuickItem *item : {points.constLast(), shuffle}) {
            const QRectF at(item->mapToScene({0, 0}), item->size());
            QVERIFY2(panelRect.contains(at),
                qPrintable(QStringLiteral("%1 at y %2..%3, the panel %4..%5")
                               .arg(item->objectName())
                               .arg(at.top())
                               .arg(at.bottom())
                               .arg(panelRect.top())
                               .arg(panelRect.bottom())));
        }
        page.pages.page().screenshot(QStringLiteral("speaking_peer_call_topic_scrolled_%1_de").arg(width));

        // The partner's name lies clear of the controls.
        QQuickItem *partner = page.pages.page().findItem(QStringLiteral("speakingPeerCallPartnerPanel"));
        QVERIFY(partner);
        auto *name = partner->findChild<QQuickItem *>(QStringLiteral("speakingPeerPanelName"));
        QVERIFY(name && name->isVisible());
        QCOMPARE(name->property("text").toString(), QStringLiteral("Bea"));
        // Uses the width of the words and not of the item, which may be wider and would report an
        // overlap where no letter is covered. It takes the words to begin at the item's left edge.
        const QRectF nameRect(
            name->mapToScene({0, 0}), QSizeF(name->property("contentWidth").toReal(), name->height()));
        QQuickItem *controls = page.pages.page().findItem(QStringLiteral("speakingPeerCallControls"));
        QVERIFY(controls);
        const QRectF controlsRect(controls->mapToScene({0, 0}), controls->size());
        // Edges that merely touch do not count as an intersection, so the name may sit directly
        // against the controls.
        QVERIFY2(!nameRect.intersects(controlsRect),
            qPrintable(
                QStringLiteral("name bottom %1, controls top %2").arg(nameRect.bottom()).arg(controlsRect.top())));
        m_translators.apply(QStringLiteral("en"));
    }

    // 1023 wide: the topic above the stage, 150 high; 1024: beside it.
    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("row");
        // The rows at 1023 and 1024 sit on either side of the switch between the layouts, so a
        // limit moved by a single pixel fails one of them.
        QTest::newRow("360 de") << 360 << "de" << false;
        QTest::newRow("1023 en") << 1023 << "en" << false;
        QTest::newRow("1024 fr") << 1024 << "fr" << true;
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        QFETCH(bool, row);
        m_translators.apply(language);
        CallPage page("?role=host&partnerName=Bea&sessionId=" + callPageRoom, {width, 760});
        QVERIFY2(page.load(), qPrintable(page.pages.page().errors()));
        QTRY_VERIFY(page.started());
        page.partnerArrives();
        page.deliver(topicEvent(QStringLiteral("t1"), QStringLiteral("Urlaub planen")));
        // The draw is waited for and pictured first, because it gives way to the panel by itself
        // and cannot be caught afterwards.
        QTRY_VERIFY(page.shown(QStringLiteral("speakingPeerCallReveal")));
        page.pages.page().screenshot(QStringLiteral("speaking_peer_call_reveal_%1_%2").arg(width).arg(language));
        QTRY_VERIFY_WITH_TIMEOUT(page.shown(QStringLiteral("speakingPeerCallTopicPanel")), 6000);
        const QQuickItem *panel = page.pages.page().findItem(QStringLiteral("speakingPeerCallTopicPanel"));
        const QQuickItem *stage = page.pages.page().findItem(QStringLiteral("speakingPeerCallStage"));
        const QPointF panelAt = panel->mapToScene({0, 0});
        const QPointF stageAt = stage->mapToScene({0, 0});
        if (row) {
            // Side by side: equal tops, and the stage begins no further left than the panel's
            // right edge.
            QCOMPARE(panelAt.y(), stageAt.y());
            QVERIFY(stageAt.x() >= panelAt.x() + panel->width());
            // 18 / 7 is about 2.57, which rounds to 3. Any ratio from 2.5 up to just under 3.5
            // passes, so a gap between the two or rounded pixels do not matter, but equal widths
            // would fail.
            QCOMPARE(qRound(stage->width() / (panel->width())), 3); // 18 parts to 7
        } else {
            // Stacked: the panel keeps its height whatever the topic's length, the stage begins at
            // or below its lower edge, and both have the same width.
            QCOMPARE(panel->height(), 150.0);
            QVERIFY(stageAt.y() >= panelAt.y() + panel->height());
            QCOMPARE(panel->width(), stage->width());
        }
        // Lets the page settle so that the picture shows the finished layout. The checks above do
        // not depend on it.
        QTest::qWait(200);
        page.pages.page().screenshot(QStringLiteral("speaking_peer_call_%1_%2").arg(width).arg(language));
        m_translators.apply(QStringLiteral("en"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included below it, where the whole class is known.
QTEST_MAIN(TestSpeakingPeerCallPage)
#include "tst_speaking_peer_call_page.moc"
