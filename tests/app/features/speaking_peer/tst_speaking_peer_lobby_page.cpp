// The lobby page over the app's route table, against a stand-in of the test's own (its lobby
// pairs any two learners of the server) with the stand-in's scripted learner as the partner and
// the scripted WebRTC engine: "Find a partner" on the hub, the match and the call from the lobby
// (as host and as guest), reporting the partner, the host token and the logout wipe; the
// time-out and the examiner offer on a manual clock; the ways out; the matched call's failures;
// and the page's layouts at four widths in the three languages (with screenshots).

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/shell/shell_nav_items.h"
#include "core/storage/app_session_local_storage.h"
#include "core/storage/ov_secure_storage.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/presentation/speaking_peer_entry_controller.h"
#include "features/speaking_peer/presentation/speaking_peer_lobby_notifier.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"
#include "shared/widgets/vk_snack_bar.h"

#include "../route_table_pages.h"
#include "app/core/realtime/standin_process.h"
#include "lobby_scope.h"
#include "peer_call_doubles.h"
#include "room_guest_process.h"
#include "support/fake_secure_store.h"
#include "support/fake_webrtc.h"
#include "support/layout_audit.h"
#include "support/machine_time.h"
#include "support/manual_clock.h"
#include "support/page_harness.h" // drives pages: kept out of the sanitizer build

#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::countOf;

namespace {

// The app as the learner sees it, signed in under a scope of the test's server: the real room
// services over it, the scripted engine for the call, the lobby's timers on a manual clock.
struct LobbyApp {
    LobbyApp(const test::StandinProcess &server, QSize window = {1280, 900},
        const QString &location = QStringLiteral("/speaking-peer"))
        : root(server.url().toString())
        , scope(test::signInLobbyScope(root, QStringLiteral("lobby-page")))
        , pages(window, location,
              {override(apiHttpClientProvider,
                   [base = scope.base](Ref &ref) {
                       return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(base),
                           ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
                   }),
                  override(speakingPeerSocketClientProvider, std::shared_ptr<SpeakingPeerSocketClient>(socket)),
                  override(speakingPeerWebRtcClientProvider,
                      std::shared_ptr<SpeakingPeerWebRtcClient>(std::make_shared<SpeakingRoomWebRtcClient>(*engine))),
                  override(
                      speakingPeerDisplayNameStorageProvider, std::shared_ptr<SpeakingPeerDisplayNameStorage>(names)),
                  override(userFromSecureStorageProvider, std::optional<UserModel>()),
                  override(speakingPeerTimersProvider, static_cast<TimerSource *>(&clock))})
    {
        keychain().setValue(OvSecureStorage::authTokenKey, scope.accessToken);
        keychain().setValue(OvSecureStorage::refreshTokenKey, scope.refreshToken);
    }
    ~LobbyApp()
    {
        socket->dispose();
        (void)test::waitFor([] { return runningDetachedTasks(QStringLiteral("peer call stop")) == 0; }, 5000);
    }

    [[nodiscard]] bool open(const QString &language = QStringLiteral("en"))
    {
        pages.container().notifier(localeProvider).changeLocale(language);
        if (!pages.load() || !pages.page().waitForItem(QStringLiteral("speakingPeerEntryPage")))
            return false;
        // The hub first looks for a room the learner still holds.
        return test::waitFor(
            [this] {
                const QObject *hub = pages.page().findObject(QStringLiteral("speakingPeerEntryPage"));
                const auto *controller = hub ? hub->findChild<SpeakingPeerEntryController *>() : nullptr;
                return controller && controller->resumeChecked()
                    && runningDetachedTasks(SpeakingPeerEntryController::resumeTaskName) == 0;
            },
            10000);
    }
    // "Find a partner" on the hub, as the learner chooses it.
    [[nodiscard]] bool findAPartner()
    {
        const QString card = QStringLiteral("speakingPeerHubCard_findPartner");
        const QString tile = QStringLiteral("speakingPeerHubTile_findPartner");
        if (!test::waitFor([&] { return pages.shown(card) || pages.shown(tile); }, 5000))
            return false;
        const bool wide = pages.shown(card);
        return pages.page().click(wide ? card : tile)
            && pages.page().waitForItem(QStringLiteral("speakingPeerLobbyPage"));
    }
    [[nodiscard]] bool openLobby(const QString &language = QStringLiteral("en"))
    {
        if (!open(language))
            return false;
        pages.router().pushNamed(QStringLiteral("speakingPeerLobby"));
        return pages.page().waitForItem(QStringLiteral("speakingPeerLobbyPage")) != nullptr;
    }
    [[nodiscard]] test::FakeSecureStore &keychain() { return pages.page().plugins().fakeSecureStore(); }
    [[nodiscard]] QString snack()
    {
        const SnackBarState state = pages.container().read(snackBarProvider);
        return state.shown() ? state.message.id : QString();
    }
    [[nodiscard]] QString fieldError()
    {
        const QObject *field = pages.page().findObject(QStringLiteral("speakingPeerLobbyRoomIdField"));
        return field ? field->property("shownError").toString() : QStringLiteral("<no field>");
    }
    [[nodiscard]] QObject *sheet()
    {
        const QObject *page = pages.page().findObject(QStringLiteral("speakingPeerLobbyPage"));
        return page ? page->findChild<QObject *>(QStringLiteral("speakingPeerLobbySivraPromptSheet")) : nullptr;
    }
    [[nodiscard]] bool sheetOpen() { return sheet() && sheet()->property("visible").toBool(); }
    // A button of the open sheet (its items live in the window's overlay).
    [[nodiscard]] bool clickInSheet(const QString &objectName)
    {
        auto *content = sheet() ? sheet()->property("contentItem").value<QQuickItem *>() : nullptr;
        auto *button = content ? content->findChild<QQuickItem *>(objectName) : nullptr;
        // Once the sheet has risen into the window.
        const bool inside = button
            && test::waitFor(
                [&] {
                    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
                    return centre.y() < pages.page().window().height();
                },
                5000);
        return inside && pages.page().click(button);
    }

    QString root;
    test::LobbyScope scope;
    std::shared_ptr<SpeakingRoomSocketClient> socket
        = std::make_shared<SpeakingRoomSocketClient>(std::make_unique<IoSpeakingRoomSocketTransport>(root));
    std::shared_ptr<test::FakeWebRtc> engine = std::make_shared<test::FakeWebRtc>();
    std::shared_ptr<test::FakeDisplayNames> names = std::make_shared<test::FakeDisplayNames>();
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    test::RouteTablePages pages;
};

} // namespace

class TestSpeakingPeerLobbyPage : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_server;
    LanguageTranslators m_translators;

    [[nodiscard]] QStringList sent() { return test::sentRoomEvents(*m_server); }
    [[nodiscard]] std::unique_ptr<test::RoomGuestProcess> otherLearner()
    {
        const QString root = m_server->url().toString();
        return std::make_unique<test::RoomGuestProcess>(root,
            root + QStringLiteral("/__scope/lobby-page-other-") + QUuid::createUuid().toString(QUuid::Id128).left(10));
    }
    [[nodiscard]] bool appSearches() { return countOf(sent(), "find-partner {\"displayName\":\"Ana Beck\"") > 0; }
    // The room sockets the server holds open.
    [[nodiscard]] int roomSockets()
    {
        return int(
            m_server->request("GET", QStringLiteral("/__control/sockets?namespace=/speaking-room")).toArray().size());
    }

    // The hub's "Find a partner", then the other learner: the app and the other are matched in
    // the order given, and the call from the lobby opens in place of the lobby.
    QString matchFromTheHub(LobbyApp &app, test::RoomGuestProcess &other, bool appWaitsFirst)
    {
        if (!appWaitsFirst) {
            other.emitEvent("find-partner", {{"displayName", "Jonas"}, {"level", "B1"}});
            if (!other.nextEvent("waiting"))
                return QStringLiteral("<the other was not queued>");
        }
        if (!app.findAPartner())
            return QStringLiteral("<no lobby page>");
        if (!test::waitFor([&] { return appSearches(); }, 10000))
            return QStringLiteral("<the app did not search>");
        if (appWaitsFirst)
            other.emitEvent("find-partner", {{"displayName", "Jonas"}, {"level", "B1"}});
        if (!test::waitFor([&] { return app.pages.routeName() == QLatin1String("speakingPeerCall"); }, 10000))
            return QStringLiteral("<no call>");
        return app.pages.router().currentState().queryParameter(QStringLiteral("roomId"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<test::StandinProcess>(QMap<QString, QString>{});
        QVERIFY2(m_server->port() > 0, "the stand-in did not start");
    }
    void init()
    {
        m_translators.apply(QStringLiteral("en"));
        QVERIFY2(test::resetRooms(*m_server), "a room socket of an earlier case stayed open");
    }
    void cleanupTestCase() { m_server.reset(); }

    void findAPartnerOpensTheCall_data()
    {
        QTest::addColumn<bool>("appWaitsFirst");
        QTest::newRow("the app waits first: it hosts") << true;
        QTest::newRow("the other waits first: the app is the guest") << false;
    }
    // The lobby searches from its first frame; the match opens the call from the lobby with the
    // partner's name; its report flag reports the partner and thanks. The host's token is in
    // the credential store until the logout wipe.
    void findAPartnerOpensTheCall()
    {
        QFETCH(bool, appWaitsFirst);
        LobbyApp app(*m_server);
        const auto other = otherLearner();
        QVERIFY(other->waitReady());
        QVERIFY2(app.open(), qPrintable(app.pages.page().errors()));
        const QString roomId = matchFromTheHub(app, *other, appWaitsFirst);
        QVERIFY2(SpeakingPeerRoomId::isValid(roomId), qPrintable(roomId));
        const RouterState call = app.pages.router().currentState();
        QCOMPARE(call.queryParameter(QStringLiteral("role")), appWaitsFirst ? "host" : "guest");
        QCOMPARE(call.queryParameter(QStringLiteral("sessionId")), roomId);
        QCOMPARE(call.queryParameter(QStringLiteral("fromLobby")), QStringLiteral("true"));
        QCOMPARE(call.queryParameter(QStringLiteral("partnerName")), QStringLiteral("Jonas"));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerCallPage")));
        QCOMPARE(app.pages.text(QStringLiteral("speakingPeerCallTitle")), QStringLiteral("Jonas"));
        // The lobby joined the room, and the call joins it again.
        const QString join
            = QStringLiteral("join-room {\"displayName\":\"Ana Beck\",%1\"roomId\":\"%2\"}")
                  .arg(appWaitsFirst ? QStringLiteral("\"hostToken\":\"[redacted]\",") : QString(), roomId);
        QTRY_VERIFY_WITH_TIMEOUT(countOf(sent(), join) >= 2, 10000);
        // The lobby page is gone: going back leads to the hub, not to the search.
        QCOMPARE(app.pages.router().currentState().name, QStringLiteral("speakingPeerCall"));

        QTRY_VERIFY(app.pages.shown(QStringLiteral("speakingPeerCallReport")));
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerCallReport")));
        QTRY_COMPARE_WITH_TIMEOUT(
            countOf(
                sent(), QStringLiteral("report-partner {\"reason\":\"inappropriate\",\"roomId\":\"%1\"}").arg(roomId)),
            1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(app.snack(), QStringLiteral("speakingPeerCallPartnerReported"), 10000);
        QCOMPARE(m_server->request("GET", QStringLiteral("/__control/rooms/reports")).toArray(),
            (QJsonArray{QJsonObject{{"roomId", roomId}, {"reason", "inappropriate"}}}));
        QCOMPARE(app.pages.routeName(), QStringLiteral("speakingPeerCall"));

        const QString tokenKey = OvSecureStorage::speakingPeerHostTokenPrefix + roomId;
        QCOMPARE(app.keychain().contains(tokenKey), appWaitsFirst);
        test::awaitTask(AppSessionLocalStorage::clearRunningApp());
        QVERIFY(!app.keychain().contains(tokenKey));
    }

    // Nobody within two minutes: the text under the field, "Search again", and the server heard
    // "cancel-search"; searching again shows the search once more.
    void noPartnerWithinTwoMinutes()
    {
        LobbyApp app(*m_server);
        QVERIFY2(app.openLobby(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY2(app.pages.shown(QStringLiteral("speakingPeerLobbyIndicator")), qPrintable(app.fieldError()));
        QCOMPARE(app.pages.text(QStringLiteral("speakingPeerWaitingIndicatorLabel")),
            QStringLiteral("Looking for a partner…"));
        QTRY_VERIFY_WITH_TIMEOUT(appSearches(), 10000);
        // The examiner's offer on the way (at 45 s) is declined.
        app.clock.advance(SpeakingPeerLobbyNotifier::sivraPromptDelay);
        QTRY_VERIFY(app.sheetOpen());
        QVERIFY(app.clickInSheet(QStringLiteral("speakingPeerKeepWaitingButton")));
        QTRY_VERIFY(!app.sheetOpen());
        app.clock.advance(std::chrono::seconds(119) - SpeakingPeerLobbyNotifier::sivraPromptDelay);
        QTest::qWait(200);
        QVERIFY(app.pages.shown(QStringLiteral("speakingPeerLobbyCancelButton")));
        app.clock.advance(std::chrono::seconds(1));
        QTRY_COMPARE_WITH_TIMEOUT(app.fieldError(), QStringLiteral("No partner found. Start the search again."), 10000);
        QTRY_VERIFY(app.pages.shown(QStringLiteral("speakingPeerLobbySearchAgainButton")));
        QCOMPARE(app.pages.property(QStringLiteral("speakingPeerLobbySearchAgainButton"), "label"),
            QStringLiteral("Search again"));
        QVERIFY(!app.pages.shown(QStringLiteral("speakingPeerLobbyIndicator")));
        QVERIFY(!app.pages.shown(QStringLiteral("speakingPeerLobbyCancelButton")));
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "cancel-search {}"), 1, 10000);

        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerLobbySearchAgainButton")));
        QTRY_VERIFY(app.pages.shown(QStringLiteral("speakingPeerLobbyIndicator")));
        QCOMPARE(app.fieldError(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 2, 10000);
    }

    void theExaminerIsOfferedOnce_data()
    {
        QTest::addColumn<bool>("takeIt");
        QTest::newRow("keep waiting") << false;
        QTest::newRow("practise with the examiner") << true;
    }
    // After 45 s of searching the sheet opens once. Keeping on waiting keeps the search; the
    // examiner withdraws it and opens the examiner's page.
    void theExaminerIsOfferedOnce()
    {
        QFETCH(bool, takeIt);
        LobbyApp app(*m_server);
        QVERIFY2(app.openLobby(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY_WITH_TIMEOUT(appSearches(), 10000);
        app.clock.advance(std::chrono::seconds(44));
        QTest::qWait(100);
        QVERIFY(!app.sheetOpen());
        app.clock.advance(std::chrono::seconds(1));
        QTRY_VERIFY(app.sheetOpen());
        if (!takeIt) {
            QVERIFY(app.clickInSheet(QStringLiteral("speakingPeerKeepWaitingButton")));
            QTRY_VERIFY(!app.sheetOpen());
            app.clock.advance(std::chrono::seconds(60));
            QTest::qWait(200);
            QVERIFY(!app.sheetOpen());
            QVERIFY(app.pages.shown(QStringLiteral("speakingPeerLobbyIndicator")));
            QCOMPARE(countOf(sent(), "cancel-search"), 0);
            return;
        }
        QVERIFY(app.clickInSheet(QStringLiteral("speakingPeerPracticeWithSivraButton")));
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingSivraLive"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "cancel-search {}"), 1, 10000);
    }

    void everyWayOutWithdrawsTheSearch_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("back arrow") << "vkModuleBack";
        QTest::newRow("cancel search") << "speakingPeerLobbyCancelButton";
        QTest::newRow("back key") << "";
    }
    void everyWayOutWithdrawsTheSearch()
    {
        QFETCH(QString, way);
        LobbyApp app(*m_server);
        QVERIFY2(app.openLobby(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY_WITH_TIMEOUT(appSearches(), 10000);
        if (way.isEmpty())
            app.pages.page().pressKey(Qt::Key_Escape);
        else
            QVERIFY(app.pages.page().click(way));
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeer"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "cancel-search {}"), 1, 10000);
    }

    void leavingThroughTheShellWithdrawsTheSearch_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("the sidebar's practice branch") << "branch";
        QTest::newRow("a location in another section") << "/home";
    }
    // The lobby page left through the shell stays alive in its hidden branch: it is left as its
    // back arrow would leave it. The search is withdrawn and the room socket closed; a learner who
    // searches later is queued alone, not matched with the learner who went elsewhere; and
    // "Speaking live" shows the hub again, not a lobby.
    void leavingThroughTheShellWithdrawsTheSearch()
    {
        QFETCH(QString, way);
        LobbyApp app(*m_server);
        QVERIFY2(app.openLobby(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY_WITH_TIMEOUT(appSearches(), 10000);
        QCOMPARE(roomSockets(), 1);
        // The sidebar's items switch the shell's branch, which keeps the hidden branch's pages.
        if (way.startsWith(QLatin1Char('/')))
            app.pages.router().go(way);
        else
            app.pages.router().goBranch(shell_branch::ueben);
        QTRY_VERIFY(app.pages.routeName() != QLatin1String("speakingPeerLobby"));
        const QString away = app.pages.routeName();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "cancel-search {}"), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(roomSockets(), 0, 10000);

        const auto other = otherLearner();
        QVERIFY(other->waitReady());
        other->emitEvent("find-partner", {{"displayName", "Jonas"}, {"level", "B1"}});
        // Queued alone: were the learner still in the queue, the server would have paired them.
        QVERIFY(other->nextEvent("waiting"));
        QTest::qWait(500);
        QCOMPARE(countOf(sent(), "join-room"), 0);
        QCOMPARE(app.pages.routeName(), away);

        app.pages.router().goBranch(shell_branch::speakingPeer);
        QTRY_COMPARE(app.pages.routeName(), QStringLiteral("speakingPeer"));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerEntryPage")));
        QTRY_VERIFY(!app.pages.page().findObject(QStringLiteral("speakingPeerLobbyPage")));
        QCOMPARE(countOf(sent(), "find-partner {\"displayName\":\"Ana Beck\""), 1);
    }

    // Typed room ids: nothing and text that is neither a room id nor a code are refused under the
    // field; a room id or code of no room is the server's refusal.
    void aTypedRoomIdIsChecked()
    {
        LobbyApp app(*m_server);
        QVERIFY2(app.openLobby(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY_WITH_TIMEOUT(appSearches(), 10000);
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerLobbyJoinButton")));
        QTRY_COMPARE(app.fieldError(), QStringLiteral("Session code is required."));
        QObject *field = app.pages.page().findObject(QStringLiteral("speakingPeerLobbyRoomIdField"));
        field->setProperty("text", QStringLiteral("ABC-12"));
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerLobbyJoinButton")));
        QTRY_COMPARE(
            app.fieldError(), QStringLiteral("Invalid room ID. Check the link or ask your partner for a new invite."));
        field->setProperty("text", QStringLiteral("5b1d0c8e-4f7a-4c2b-9e3d-7a6b5c4d3e2f"));
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerLobbyJoinButton")));
        QTRY_COMPARE_WITH_TIMEOUT(app.fieldError(), QStringLiteral("Something went wrong. Please try again."), 10000);
        QVERIFY(app.pages.shown(QStringLiteral("speakingPeerLobbySearchAgainButton")));
    }

    void theMatchedCallsFailures_data()
    {
        QTest::addColumn<QString>("serverEvent");
        QTest::addColumn<QString>("notice"); // empty: the call stays, rejoined once
        QTest::newRow("room not found") << "room-not-found"
                                        << "speakingPeerRoomNotFound";
        QTest::newRow("server shutting down") << "server-shutting-down"
                                              << "speakingPeerServerShuttingDown";
        QTest::newRow("already in a room") << "already-in-room" << QString();
    }
    // The call from the lobby ends on "room-not-found" and "server-shutting-down" with its notice
    // and goes to the hub; "already-in-room" gives its notice and joins once more, and a second
    // one only gives the notice.
    void theMatchedCallsFailures()
    {
        QFETCH(QString, serverEvent);
        QFETCH(QString, notice);
        LobbyApp app(*m_server);
        const auto other = otherLearner();
        QVERIFY(other->waitReady());
        QVERIFY2(app.open(), qPrintable(app.pages.page().errors()));
        const QString roomId = matchFromTheHub(app, *other, true);
        QVERIFY2(SpeakingPeerRoomId::isValid(roomId), qPrintable(roomId));
        const QString hostJoin
            = QStringLiteral("join-room {\"displayName\":\"Ana Beck\",\"hostToken\":\"[redacted]\",\"roomId\":\"%1\"}")
                  .arg(roomId);
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), hostJoin), 2, 10000);
        const int leaves = countOf(sent(), "leave-room");
        const auto emitToHost = [&] {
            m_server->request("POST", QStringLiteral("/__control/rooms/emit"),
                QJsonObject{{"roomId", roomId}, {"to", "host"}, {"event", serverEvent}, {"payload", QJsonObject()}});
        };
        emitToHost();
        if (!notice.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeer"), 10000);
            QCOMPARE(app.snack(), notice);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), hostJoin), 3, 10000);
        QCOMPARE(app.snack(), QStringLiteral("speakingPeerAlreadyInRoom"));
        emitToHost();
        QTest::qWait(1000);
        QCOMPARE(countOf(sent(), hostJoin), 3);
        QCOMPARE(countOf(sent(), "leave-room"), leaves);
        QCOMPARE(app.pages.routeName(), QStringLiteral("speakingPeerCall"));
    }

    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        for (const int width : {360, 500, 800, 1280})
            for (const char *language : {"de", "en", "fr"})
                QTest::addRow("%d %s", width, language) << width << QString::fromLatin1(language);
    }
    // Searching, and with a failure under the field and "Search again".
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        m_translators.apply(language);
        LobbyApp app(*m_server, {width, 800});
        QVERIFY2(app.openLobby(language), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY_WITH_TIMEOUT(appSearches(), 10000);
        const auto audit = [&](const QString &state) {
            // Drawn first (and kept at two widths): what is audited is what was drawn.
            if (width != 360 && width != 1280)
                (void)app.pages.page().window().grabWindow();
            else
                app.pages.page().screenshot(
                    QStringLiteral("speaking_peer_lobby_%1_%2_%3").arg(state).arg(width).arg(language));
            const auto findings = test::auditLayout(app.pages.page().findItem(QStringLiteral("speakingPeerLobbyPage")));
            QVERIFY2(findings.isEmpty(), qPrintable(state + QLatin1Char(' ') + test::describeFindings(findings)));
        };
        audit(QStringLiteral("searching"));
        if (QTest::currentTestFailed())
            return;
        app.clock.advance(SpeakingPeerLobbyNotifier::sivraPromptDelay);
        QTRY_VERIFY(app.sheetOpen());
        if (width == 360 || width == 1280)
            app.pages.page().screenshot(QStringLiteral("speaking_peer_lobby_offer_%1_%2").arg(width).arg(language));
        QVERIFY(app.clickInSheet(QStringLiteral("speakingPeerKeepWaitingButton")));
        QTRY_VERIFY(!app.sheetOpen());
        app.clock.advance(SpeakingPeerLobbyNotifier::searchTimeout - SpeakingPeerLobbyNotifier::sivraPromptDelay);
        QTRY_VERIFY_WITH_TIMEOUT(app.pages.shown(QStringLiteral("speakingPeerLobbySearchAgainButton")), 10000);
        audit(QStringLiteral("expired"));
    }
};

QTEST_MAIN(TestSpeakingPeerLobbyPage)
#include "tst_speaking_peer_lobby_page.moc"
