// The join page over the app's route table, against the rooms and the socket.io server of a
// stand-in of the test's own, with the fake WebRTC engine: invitation links handed to the running
// app lead from home through the join page into the call as guest (signed out: through the sign-in
// and back), a link that would give up the learner's hosted room asks first (and a linked room
// that refuses the learner leaves the hosted room as it was, back in its waiting room, told why,
// where the next guest is met), a visited room stored on the device reopens without the sign-in,
// the field names what is wrong, a page without a room searches one partner (and searches again
// after a room refused the learner; a page given a room says it searches only while it does), a
// later link is followed as the first one, a room that refused the guest for good is not resumed
// into, the host's room socket goes with the room, a waiting host whose room the server ended (its
// socket disconnected, the room forgotten) is told, one name dialog from the hub for an account
// name the lobby refuses, and the page's layouts at four widths in the three languages (with
// screenshots).

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/shell/shell_nav_items.h"
#include "core/utils/run_detached.h"
#include "features/auth/services/auth_session_navigation.h"
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/presentation/speaking_peer_display_name_prompt.h"
#include "features/speaking_peer/presentation/speaking_peer_entry_controller.h"
#include "features/speaking_peer/presentation/speaking_peer_host_waiting_notifier.h"
#include "features/speaking_peer/presentation/speaking_peer_join_notifier.h"
#include "features/speaking_peer/services/speaking_peer_deep_link_listener.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"
#include "shared/widgets/vk_snack_bar.h"

#include "../route_table_pages.h"
#include "join_room_fixture.h"
#include "support/fake_app_links.h"
#include "support/fake_webrtc.h"
#include "support/layout_audit.h"
#include "support/machine_time.h"
#include "support/page_harness.h" // drives pages: kept out of the sanitizer build

#include <QJsonObject>
#include <QQuickItem>
#include <QSet>
#include <QTest>
#include <QUrlQuery>

using namespace vesk;
using vesk::test::JoinLearner;
using vesk::test::scaledMs;
using vesk::test::StandinRoomHost;

namespace {

// The app on the route table, the learner's room services over the stand-in, the fake engine for
// the call, and the invitation links as the desktop hands them over.
// The test's stand-in ("http://127.0.0.1:<port>").
QString joinPageRoot;

struct JoinPageApp {
    explicit JoinPageApp(const QString &scope, const QString &location = QStringLiteral("/home"),
        QSize window = {1280, 900}, std::optional<UserModel> user = std::nullopt)
        : learner(joinPageRoot, scope)
        , pages(window, location, overridesFor(learner, engine, std::move(user)))
        , links(&pages.router(), appLinks)
    {
        links.start();
    }

    static std::vector<Override> overridesFor(
        JoinLearner &learner, test::FakeWebRtc &engine, std::optional<UserModel> user)
    {
        learner.user = std::move(user);
        std::vector<Override> all = learner.overrides();
        all.push_back(override(speakingRoomApiClientProvider, learner.roomApi));
        all.push_back(override(speakingPeerWebRtcClientProvider,
            std::shared_ptr<SpeakingPeerWebRtcClient>(std::make_shared<SpeakingRoomWebRtcClient>(engine))));
        return all;
    }

    [[nodiscard]] bool load(const QString &language = QStringLiteral("en"))
    {
        pages.container().notifier(localeProvider).changeLocale(language);
        return pages.load();
    }
    void receiveLink(const QString &link) { appLinks.emitLink(QUrl(link)); }
    [[nodiscard]] QString location() { return pages.router().currentLocation(); }
    [[nodiscard]] QString query(const QString &key)
    {
        return QUrlQuery(QUrl(location()).query()).queryItemValue(key, QUrl::FullyDecoded);
    }
    [[nodiscard]] bool inCallAsGuestOf(const QString &roomId, int timeoutMs = 15000)
    {
        return test::waitFor(
            [&] {
                return pages.routeName() == QLatin1String("speakingPeerCall") && query("role") == QLatin1String("guest")
                    && query("roomId") == roomId && query("sessionId") == roomId
                    && pages.page().findItem(QStringLiteral("speakingPeerCallPage"));
            },
            timeoutMs);
    }
    [[nodiscard]] QObject *hostedRoomDialog()
    {
        QObject *page = pages.page().findObject(QStringLiteral("speakingPeerJoinPage"));
        return page ? page->findChild<QObject *>(QStringLiteral("speakingPeerJoinLeaveHostedRoomDialog")) : nullptr;
    }
    [[nodiscard]] QString fieldError() const
    {
        return pages.property(QStringLiteral("speakingPeerJoinRoomIdField"), "shownError");
    }
    [[nodiscard]] bool submit(const QString &text)
    {
        QObject *field = pages.page().findObject(QStringLiteral("speakingPeerJoinRoomIdField"));
        return field && field->setProperty("text", text)
            && pages.page().click(QStringLiteral("speakingPeerJoinSessionButton"));
    }

    test::FakeWebRtc engine;
    JoinLearner learner;
    test::RouteTablePages pages;
    test::FakeAppLinks appLinks;
    SpeakingPeerDeepLinkListener links;
};

// The hub has looked for a room the learner still holds (and gone there, had it found one).
bool hubResumeChecked(JoinPageApp &app)
{
    const QObject *hub = app.pages.page().findObject(QStringLiteral("speakingPeerEntryPage"));
    const auto *controller = hub ? hub->findChild<SpeakingPeerEntryController *>() : nullptr;
    return controller && controller->resumeChecked()
        && runningDetachedTasks(SpeakingPeerEntryController::resumeTaskName) == 0;
}

// The ids of the room sockets the stand-in holds open.
QStringList roomSocketIds(const test::StandinApi &api)
{
    HttpClient plain(HttpClientOptions{});
    RequestOptions request;
    request.path = api.rootUrl() + QStringLiteral("/__control/sockets?namespace=/speaking-room");
    QStringList ids;
    for (const QJsonValue &socket : test::awaitTask(plain.fetch(request)).data.toArray())
        ids << socket.toObject().value(QStringLiteral("id")).toString();
    return ids;
}

// The stand-in holds a partner search of the learner's: the last "find-partner" under the learner's
// name, or "cancel-search" from one of the learner's sockets, is a "find-partner".
bool standinHoldsSearchOf(JoinPageApp &app)
{
    HttpClient plain(HttpClientOptions{});
    RequestOptions request;
    request.path = app.learner.api.rootUrl() + QStringLiteral("/__control/rooms/events");
    QSet<QString> sockets;
    bool searching = false;
    for (const QJsonValue &value : test::awaitTask(plain.fetch(request)).data.toArray()) {
        const QJsonObject entry = value.toObject();
        const QString socket = entry.value(QStringLiteral("socketId")).toString();
        const QString event = entry.value(QStringLiteral("event")).toString();
        if (event == QLatin1String("find-partner")
            && entry.value(QStringLiteral("payload")).toObject().value(QStringLiteral("displayName"))
                == *app.learner.names->name) {
            sockets.insert(socket);
            searching = true;
        } else if (event == QLatin1String("cancel-search") && sockets.contains(socket)) {
            searching = false;
        }
    }
    return searching;
}

// The page says it looks for a partner (the line and its cancel button).
bool searchShown(JoinPageApp &app)
{
    return app.pages.shown(QStringLiteral("speakingPeerJoinWaitingIndicator"))
        && app.pages.shown(QStringLiteral("speakingPeerJoinCancelSearchButton"));
}

// The page says nothing of a search.
bool noSearchShown(JoinPageApp &app)
{
    return !app.pages.shown(QStringLiteral("speakingPeerJoinWaitingIndicator"))
        && !app.pages.shown(QStringLiteral("speakingPeerJoinCancelSearchButton"));
}

// The room sockets opened since `before` was taken.
QStringList socketsBesides(const test::StandinApi &api, const QStringList &before)
{
    QStringList opened = roomSocketIds(api);
    opened.removeIf([&before](const QString &id) { return before.contains(id); });
    return opened;
}

// A room the learner opened from the hub and waits in as its host, and the socket of its own that
// the room is joined on; both empty when it did not come to that.
struct HostedRoom {
    QString roomId;
    QString socket;
};
HostedRoom waitInANewRoom(JoinPageApp &app)
{
    const QStringList before = roomSocketIds(app.learner.api);
    app.pages.router().pushNamed(QStringLiteral("speakingPeerHost"));
    if (!app.pages.page().waitForItem(QStringLiteral("speakingPeerRoomCodeTiles"), 10000))
        return {};
    const std::optional<QString> roomId = app.learner.sessions->activeHostRoomId();
    if (!roomId
        || !test::waitFor([&] { return test::awaitTask(app.learner.roomApi->getRoomStatus(*roomId)).hasHost; }, 10000))
        return {};
    const QStringList opened = socketsBesides(app.learner.api, before);
    return opened.size() == 1 ? HostedRoom{*roomId, opened.constFirst()} : HostedRoom{};
}

} // namespace

class TestSpeakingPeerJoinPage : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;

private Q_SLOTS:
    void initTestCase()
    {
        m_standin = test::startJoinStandin();
        QVERIFY2(m_standin->port() > 0, "the stand-in did not start");
        joinPageRoot = m_standin->url().toString();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void init() { m_translators.apply(QStringLiteral("en")); }

    // The other learner hosts; both link forms, handed over while the learner is at home, open the
    // join page, which joins at once and opens the call as guest; the host hears the learner come.
    void aLinkFromHomeOpensTheCallAsGuest_data()
    {
        QTest::addColumn<QString>("link"); // "%1": the room id in upper case
        QTest::newRow("web link on another host") << "https://other.host/x/speaking-peer/join?roomId=%1";
        QTest::newRow("app scheme with code") << "vesk://speaking-peer/join/?code=%1";
    }
    void aLinkFromHomeOpensTheCallAsGuest()
    {
        QFETCH(QString, link);
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-link-host"));
        const QString roomId = other.open();
        QVERIFY(other.status().hasHost);
        JoinPageApp app(QStringLiteral("tst-join-page-link"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_COMPARE(app.pages.routeName(), QStringLiteral("home"));

        app.receiveLink(link.arg(roomId.toUpper()));
        QVERIFY2(app.inCallAsGuestOf(roomId), qPrintable(app.location()));
        const auto joined = other.host->nextEvent(QStringLiteral("guest-joined"), scaledMs(15000));
        QVERIFY(joined);
        QCOMPARE(joined->toObject().value(QStringLiteral("displayName")).toString(), *app.learner.names->name);
        QCOMPARE(app.learner.repository->readPersistedActiveGuestSession()->sessionId, roomId);
    }

    // Signed out: the link's join page sends the learner to sign in with the way back; signing in
    // returns there, and the room is joined.
    void signedOutTheLinkGoesThroughTheSignIn()
    {
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-signin-host"));
        const QString roomId = other.open();
        JoinPageApp app(QStringLiteral("tst-join-page-signin"));
        const std::optional<QString> token = *app.learner.accessToken;
        *app.learner.accessToken = std::nullopt;
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));

        app.receiveLink(QStringLiteral("https://other.host/speaking-peer/join?roomId=") + roomId);
        const QString signIn = QStringLiteral("/?returnTo=%2Fspeaking-peer%2Fjoin%3FroomId%3D") + roomId;
        QTRY_COMPARE_WITH_TIMEOUT(app.location(), signIn, 10000);
        QVERIFY(!app.learner.repository->readPersistedActiveGuestSession());

        *app.learner.accessToken = token; // the sign-in
        QObject signedInPage;
        AuthSessionNavigation::goPostAuthDestination(&signedInPage);
        QVERIFY2(app.inCallAsGuestOf(roomId), qPrintable(app.location()));
    }

    // The learner hosts a room: a link to another asks first; "stay" leads back to the hosted room
    // with its token kept, "join" gives it up and joins the linked one.
    void aLinkAsksBeforeGivingUpTheHostedRoom()
    {
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-hosting-other"));
        const QString roomId = other.open();
        JoinPageApp app(QStringLiteral("tst-join-page-hosting"));
        const SpeakingPeerSession hosted = test::awaitTask(app.learner.sessions->createSession());
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        const QString link = QStringLiteral("https://app.example.com/speaking-peer/join?roomId=") + roomId;

        app.receiveLink(link);
        QTRY_VERIFY_WITH_TIMEOUT(app.hostedRoomDialog() && app.hostedRoomDialog()->property("visible").toBool(), 10000);
        app.pages.page().screenshot(QStringLiteral("speaking_peer_join_leave_hosted_room_1280_en"));
        QVERIFY(QMetaObject::invokeMethod(app.hostedRoomDialog(), "answer", Q_ARG(QVariant, false)));
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeerHost"), 10000);
        QCOMPARE(app.learner.sessions->activeHostRoomId(), std::optional<QString>(hosted.sessionId));
        QVERIFY(app.learner.storedHostToken(hosted.sessionId));
        QVERIFY(!app.learner.repository->readPersistedActiveGuestSession());

        app.receiveLink(link);
        QTRY_VERIFY_WITH_TIMEOUT(app.hostedRoomDialog() && app.hostedRoomDialog()->property("visible").toBool(), 10000);
        QCOMPARE(app.learner.sessions->activeHostRoomId(), std::optional<QString>(hosted.sessionId));
        QVERIFY(QMetaObject::invokeMethod(app.hostedRoomDialog(), "answer", Q_ARG(QVariant, true)));
        QVERIFY2(app.inCallAsGuestOf(roomId), qPrintable(app.location()));
        QCOMPARE(app.learner.sessions->activeHostRoomId(), std::nullopt);
        QVERIFY(!app.learner.storedHostToken(hosted.sessionId));
    }

    void aLinkToARoomThatRefusesKeepsTheHostedRoom_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a room that is gone") << "gone"
                                             << "This room does not exist or has expired.";
        QTest::newRow("a full room") << "full"
                                     << "This room is full. Ask your partner to create a new session.";
        QTest::newRow("a room without its host") << "hostless"
                                                 << "The host is not in the room yet.";
    }
    // The learner waits in the room they host and is handed a link to a room that refuses them;
    // asked, they chose to leave their own room for it. Their room stays as it was (on the server,
    // on its socket, with its token) since the linked room did not take them, and they are back in
    // its waiting room, told why there: a guest who comes now is met at once. Leaving that call
    // lets the socket go.
    void aLinkToARoomThatRefusesKeepsTheHostedRoom()
    {
        QFETCH(QString, room);
        QFETCH(QString, shown);
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-refusing-host"));
        const QString target = other.open(room != QLatin1String("hostless"));
        if (room == QLatin1String("gone")) {
            other.host->emitEvent(QStringLiteral("leave-room"), QJsonObject());
            QVERIFY(test::waitFor(
                [&other] {
                    try {
                        (void)other.status();
                    } catch (const SpeakingPeerException &) {
                        return true;
                    }
                    return false;
                },
                10000));
        } else if (room == QLatin1String("full")) {
            QVERIFY(other.fillWithGuest());
        }
        JoinPageApp app(QStringLiteral("tst-join-page-refusing"), QStringLiteral("/speaking-peer"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY_WITH_TIMEOUT(hubResumeChecked(app), 10000);
        const QStringList before = roomSocketIds(app.learner.api);
        const HostedRoom own = waitInANewRoom(app);
        QVERIFY(!own.roomId.isEmpty());
        const std::optional<QString> hosted = own.roomId;
        const auto leftFromHostSocket = [&app, &own] {
            const QJsonArray leaves = test::standinSocketEvents(app.learner.api, QStringLiteral("leave-room"));
            return std::count_if(leaves.begin(), leaves.end(), [&own](const QJsonValue &entry) {
                return entry.toObject().value(QStringLiteral("socketId")).toString() == own.socket;
            });
        };

        // Every notice shown, whatever replaces it later.
        QList<SnackBarState> notices;
        QObject noticesSeen;
        auto &snacks = app.pages.container().notifier(snackBarProvider);
        connect(&snacks, &NotifierBase::stateChanged, &noticesSeen, [&notices, &snacks] {
            if (!notices.isEmpty() && notices.constLast().serial == snacks.state().serial)
                return;
            notices << snacks.state();
        });

        app.receiveLink(QStringLiteral("https://app.example.com/speaking-peer/join?roomId=") + target);
        QTRY_VERIFY_WITH_TIMEOUT(app.hostedRoomDialog() && app.hostedRoomDialog()->property("visible").toBool(), 10000);
        QVERIFY(QMetaObject::invokeMethod(app.hostedRoomDialog(), "answer", Q_ARG(QVariant, true)));
        // Back in the waiting room of the room they host, which watches it again, with the refusal.
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeerHost"), 10000);
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(qtTrId(qPrintable(notices.constFirst().message.id)), shown);
        QCOMPARE(notices.constFirst().type, int(VkSnackBar::Type::Error));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerRoomCodeTiles"), 10000));
        QObject *waitingPage = app.pages.page().findObject(QStringLiteral("speakingPeerHostWaitingPage"));
        QVERIFY(waitingPage);
        const auto *waiting = waitingPage->findChild<SpeakingPeerHostWaitingNotifier *>();
        QVERIFY(waiting);
        QTRY_COMPARE_WITH_TIMEOUT(waiting->state().sessionId, hosted, 10000);
        QVERIFY(!app.pages.page().findObject(QStringLiteral("speakingPeerJoinPage")));
        QCOMPARE(app.learner.sessions->activeHostRoomId(), hosted);
        QVERIFY(app.learner.storedHostToken(own.roomId));
        QVERIFY(!app.learner.repository->readPersistedActiveGuestSession());
        QVERIFY(test::awaitTask(app.learner.roomApi->getRoomStatus(own.roomId)).hasHost);
        QCOMPARE(leftFromHostSocket(), 0);
        QCOMPARE(socketsBesides(app.learner.api, before), QStringList{own.socket});

        // A guest comes: the host is taken into the call as host of the same room.
        test::RoomGuestProcess guest(app.learner.api.rootUrl(),
            test::joinTestScope(app.learner.api, QStringLiteral("tst-join-page-late-guest")));
        QVERIFY(guest.waitReady());
        guest.emitEvent(QStringLiteral("join-room"), {{"roomId", own.roomId}, {"displayName", "Jonas"}});
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeerCall"), 10000);
        QCOMPARE(app.query(QStringLiteral("role")), QStringLiteral("host"));
        QCOMPARE(app.query(QStringLiteral("sessionId")), own.roomId);
        QCOMPARE(app.query(QStringLiteral("partnerName")), QStringLiteral("Jonas"));

        // Leaving the call ends the room and closes the socket that served it alone.
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerCallPage"), 10000));
        QObject *dialog = app.pages.page()
                              .findObject(QStringLiteral("speakingPeerCallPage"))
                              ->findChild<QObject *>(QStringLiteral("speakingPeerCallLeaveDialog"));
        QVERIFY(dialog);
        app.pages.page().pressKey(Qt::Key_Escape);
        QTRY_VERIFY(dialog->property("asking").toBool());
        QVERIFY(QMetaObject::invokeMethod(dialog, "finish", Q_ARG(QVariant, true)));
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeer"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!roomSocketIds(app.learner.api).contains(own.socket), 10000);
        QCOMPARE(leftFromHostSocket(), 1);
        QCOMPARE(app.learner.sessions->activeHostRoomId(), std::nullopt);
    }

    // A visited room stored on the device reopens from its link straight into the call, signed out.
    void aStoredVisitedRoomOpensTheCallWithoutTheSignIn()
    {
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-resume-host"));
        const QString roomId = other.open();
        JoinPageApp app(QStringLiteral("tst-join-page-resume"));
        (void)test::awaitTask(app.learner.sessions->joinSession(roomId));
        *app.learner.accessToken = std::nullopt;
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        app.receiveLink(QStringLiteral("vesk://speaking-peer/join?roomId=") + roomId);
        QVERIFY2(app.inCallAsGuestOf(roomId), qPrintable(app.location()));
    }

    // Opened from the hub without a room: one partner search; what is typed is checked, and a
    // refused join says why under the field. A room id or code that went to the server withdrew
    // the search for the join: once the room refused the learner, the page searches again, so it
    // says it searches only while the server holds the search.
    void theFieldNamesWhatIsWrong_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("typed"); // "%1": that room's id
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("searchesAgain");
        QTest::newRow("neither a room id nor a code")
            << "none"
            << "ABC-12"
            << "Invalid room ID. Check the link or ask your partner for a new invite." << false;
        QTest::newRow("a code of no room") << "none"
                                           << "ZZZZZZ"
                                           << "This room does not exist or has expired." << true;
        QTest::newRow("a room id of no room") << "none"
                                              << "0d6f0a7e-3c1b-4e8e-9f61-2a0b4c6d8e00"
                                              << "This room does not exist or has expired." << true;
        QTest::newRow("nothing") << "none"
                                 << ""
                                 << "Session code is required." << false;
        QTest::newRow("a full room") << "full"
                                     << "%1"
                                     << "This room is full. Ask your partner to create a new session." << true;
        QTest::newRow("the host is not in") << "hostless"
                                            << "%1"
                                            << "The host is not in the room yet." << true;
    }
    void theFieldNamesWhatIsWrong()
    {
        QFETCH(QString, room);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, searchesAgain);
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-field-host"));
        QString roomId;
        if (room != QLatin1String("none")) {
            roomId = other.open(room != QLatin1String("hostless"));
            if (room == QLatin1String("full"))
                QVERIFY(other.fillWithGuest());
        }
        JoinPageApp app(QStringLiteral("tst-join-page-field"), QStringLiteral("/speaking-peer"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        app.pages.router().pushNamed(QStringLiteral("speakingPeerJoin"));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QTRY_COMPARE_WITH_TIMEOUT(app.learner.partnerSearches(), 1, 10000);
        QVERIFY(app.pages.shown(QStringLiteral("speakingPeerJoinWaitingIndicator")));

        QVERIFY(app.submit(typed.contains(QLatin1String("%1")) ? typed.arg(roomId) : typed));
        QTRY_COMPARE_WITH_TIMEOUT(app.fieldError(), shown, 10000);
        QCOMPARE(app.pages.routeName(), QStringLiteral("speakingPeerJoin"));
        QTRY_COMPARE_WITH_TIMEOUT(app.learner.partnerSearches(), searchesAgain ? 2 : 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(standinHoldsSearchOf(app), 10000);
        QVERIFY(searchShown(app));
        QCOMPARE(app.fieldError(), shown);
    }

    // A room that refused the learner leaves the page searching for real: another learner who
    // searches now is paired with the learner, and the call opens.
    void aRefusedRoomLeavesThePageSearching()
    {
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-again-host"));
        const QString roomId = other.open(false);
        JoinPageApp app(QStringLiteral("tst-join-page-again"), QStringLiteral("/speaking-peer"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        app.pages.router().pushNamed(QStringLiteral("speakingPeerJoin"));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QTRY_COMPARE_WITH_TIMEOUT(app.learner.partnerSearches(), 1, 10000);
        QVERIFY(app.submit(roomId));
        QTRY_COMPARE_WITH_TIMEOUT(app.fieldError(), QStringLiteral("The host is not in the room yet."), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(standinHoldsSearchOf(app), 10000);

        test::RoomGuestProcess partner(
            joinPageRoot, test::joinTestScope(app.learner.api, "tst-join-page-again-partner"));
        QVERIFY(partner.waitReady());
        partner.emitEvent(QStringLiteral("find-partner"), {{"displayName", "Jonas"}, {"level", "B1"}});
        QVERIFY(partner.nextEvent(QStringLiteral("partner-found"), scaledMs(10000)));
        QTRY_VERIFY_WITH_TIMEOUT(app.pages.routeName() == QLatin1String("speakingPeerCall"), 10000);
        QCOMPARE(app.query(QStringLiteral("fromLobby")), QStringLiteral("true"));
    }

    // A link to a room whose host is not in: the page says so under the field and, having started
    // no search, says nothing of one; the server holds none.
    void aLinkToARoomWithoutItsHostSearchesNothing()
    {
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-absent-host"));
        const QString roomId = other.open(false);
        JoinPageApp app(QStringLiteral("tst-join-page-absent"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_COMPARE(app.pages.routeName(), QStringLiteral("home"));
        app.receiveLink(QStringLiteral("https://app.example.com/speaking-peer/join?roomId=") + roomId);
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QTRY_COMPARE_WITH_TIMEOUT(app.fieldError(), QStringLiteral("The host is not in the room yet."), 10000);
        QVERIFY(noSearchShown(app));
        QCOMPARE(app.learner.partnerSearches(), 0);
        QVERIFY(!standinHoldsSearchOf(app));
        app.pages.page().screenshot(QStringLiteral("speaking_peer_join_host_absent_1280_en"));
    }

    // A second link while the first link's page is shown is followed as the first was: its room
    // is joined, and the first one's refusal goes with it.
    void aLaterLinkIsFollowed()
    {
        StandinRoomHost absent(joinPageRoot, QStringLiteral("tst-join-page-first-host"));
        const QString first = absent.open(false);
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-second-host"));
        const QString second = other.open();
        JoinPageApp app(QStringLiteral("tst-join-page-second"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_COMPARE(app.pages.routeName(), QStringLiteral("home"));
        app.receiveLink(QStringLiteral("https://app.example.com/speaking-peer/join?roomId=") + first);
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QTRY_COMPARE_WITH_TIMEOUT(app.fieldError(), QStringLiteral("The host is not in the room yet."), 10000);

        app.receiveLink(QStringLiteral("vesk://speaking-peer/join?roomId=") + second.toUpper());
        QVERIFY2(app.inCallAsGuestOf(second), qPrintable(app.location()));
        QVERIFY(other.host->nextEvent(QStringLiteral("guest-joined"), scaledMs(15000)));
        QCOMPARE(app.learner.repository->readPersistedActiveGuestSession()->sessionId, second);
    }

    // A guest whose room turned them away for good (another guest took its place) lands on the hub
    // with the room's text, and the visited room is forgotten: "Join a room" then shows the field
    // (and searches) instead of going back into the room that refused them.
    void aRoomThatRefusedTheGuestIsForgotten()
    {
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-refused-host"));
        const QString roomId = other.open();
        JoinPageApp app(QStringLiteral("tst-join-page-refused"), QStringLiteral("/speaking-peer"));
        (void)test::awaitTask(app.learner.sessions->joinSession(roomId));
        QVERIFY(other.fillWithGuest());
        // The hub brings the stored visited room back; its join is refused: back on the hub.
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QVERIFY2(app.inCallAsGuestOf(roomId), qPrintable(app.location()));
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeer"), 15000);
        QVERIFY(!app.learner.repository->readPersistedActiveGuestSession());

        QTRY_VERIFY(app.pages.shown(QStringLiteral("speakingPeerHubCard_joinRoom")));
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerHubCard_joinRoom")));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QTRY_COMPARE_WITH_TIMEOUT(app.learner.partnerSearches(), 1, 10000);
        QVERIFY(app.pages.shown(QStringLiteral("speakingPeerJoinRoomIdField")));
        QCOMPARE(app.pages.routeName(), QStringLiteral("speakingPeerJoin"));
    }

    // The learner hosts a room and ends it, from the waiting room or from the call: the room socket
    // served that room alone and is closed (the stand-in sees it go) while the learner is on the hub.
    void theHostsRoomSocketGoesWithTheRoom_data()
    {
        QTest::addColumn<bool>("fromCall");
        QTest::newRow("the waiting room closed") << false;
        QTest::newRow("the call left") << true;
    }
    void theHostsRoomSocketGoesWithTheRoom()
    {
        QFETCH(bool, fromCall);
        JoinPageApp app(QStringLiteral("tst-join-page-host-socket"), QStringLiteral("/speaking-peer"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerEntryPage")));
        const QStringList before = roomSocketIds(app.learner.api);
        QString dialogPage;
        QString dialogName;
        if (fromCall) {
            const SpeakingPeerSession room = test::awaitTask(app.learner.sessions->createSession());
            app.pages.router().go(
                QStringLiteral("/speaking-peer/call?role=host&roomId=%1&sessionId=%1").arg(room.sessionId));
            QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerCallPage"), 10000));
            dialogPage = QStringLiteral("speakingPeerCallPage");
            dialogName = QStringLiteral("speakingPeerCallLeaveDialog");
        } else {
            app.pages.router().pushNamed(QStringLiteral("speakingPeerHost"));
            QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerRoomCodeTiles"), 10000));
            dialogPage = QStringLiteral("speakingPeerHostWaitingPage");
            dialogName = QStringLiteral("speakingPeerHostLeaveDialog");
        }
        const std::optional<QString> roomId = app.learner.sessions->activeHostRoomId();
        QVERIFY(roomId);
        // The learner is in the room as its host, over a socket of its own.
        QTRY_VERIFY_WITH_TIMEOUT(test::awaitTask(app.learner.roomApi->getRoomStatus(*roomId)).hasHost, 10000);
        const QStringList opened = socketsBesides(app.learner.api, before);
        QCOMPARE(opened.size(), 1);
        const QString hostSocket = opened.constFirst();

        QObject *dialog = app.pages.page().findObject(dialogPage)->findChild<QObject *>(dialogName);
        QVERIFY(dialog);
        if (fromCall)
            app.pages.page().pressKey(Qt::Key_Escape);
        else
            QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerCloseRoomButton")));
        QTRY_VERIFY(dialog->property("asking").toBool());
        QVERIFY(QMetaObject::invokeMethod(dialog, "finish", Q_ARG(QVariant, true)));
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeer"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!roomSocketIds(app.learner.api).contains(hostSocket), 10000);
        QCOMPARE(app.pages.routeName(), QStringLiteral("speakingPeer"));
    }

    void aWaitingHostWhoseRoomTheServerEndedIsTold_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the server disconnects the room's namespace") << "namespace"
                                                                     << "The session has ended.";
        QTest::newRow("the server forgets the room") << "forget"
                                                     << "This room does not exist or has expired.";
    }
    // The learner waits alone in the room they host when the server ends it: it disconnects the
    // room socket from its namespace (nothing comes back by itself, and the room ends after its
    // grace), or it forgets the room (as a restart does), which only the status poll learns. The
    // learner is told and taken back to the hub, which does not go back into the room: the room
    // and its token are forgotten, its socket is closed, and its status is no longer asked.
    void aWaitingHostWhoseRoomTheServerEndedIsTold()
    {
        QFETCH(QString, end);
        QFETCH(QString, shown);
        JoinPageApp app(QStringLiteral("tst-join-page-waiting-ended"), QStringLiteral("/speaking-peer"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY_WITH_TIMEOUT(hubResumeChecked(app), 10000);
        const QStringList before = roomSocketIds(app.learner.api);
        const QString roomId = waitInANewRoom(app).roomId;
        QVERIFY(!roomId.isEmpty());
        const QString statusPath = QStringLiteral("/api/speaking/rooms/") + roomId;
        const int asked = app.learner.api.requestCount(QStringLiteral("GET"), statusPath);
        QTRY_VERIFY_WITH_TIMEOUT(app.learner.api.requestCount(QStringLiteral("GET"), statusPath) > asked, 10000);

        const int notices = app.pages.container().read(snackBarProvider).serial;
        if (end == QLatin1String("namespace"))
            m_standin->request("POST", QStringLiteral("/__control/sockets/drop"),
                QJsonObject{{"namespace", "/speaking-room"}, {"mode", "namespace"}});
        else
            m_standin->request("POST", QStringLiteral("/__control/rooms/reset"));
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeer"), 15000);
        const SnackBarState notice = app.pages.container().read(snackBarProvider);
        QCOMPARE(notice.serial, notices + 1);
        QCOMPARE(qtTrId(qPrintable(notice.message.id)), shown);
        QCOMPARE(app.learner.sessions->activeHostRoomId(), std::nullopt);
        QVERIFY(!app.learner.storedHostToken(roomId));
        QTRY_VERIFY_WITH_TIMEOUT(socketsBesides(app.learner.api, before).isEmpty(), 10000);

        // Longer than a poll's interval: no status request, no way back into the room.
        const int polled = app.learner.api.requestCount(QStringLiteral("GET"), statusPath);
        QTest::qWait(2500);
        QCOMPARE(app.learner.api.requestCount(QStringLiteral("GET"), statusPath), polled);
        QCOMPARE(app.pages.routeName(), QStringLiteral("speakingPeer"));
        QTRY_VERIFY(!app.pages.page().findObject(QStringLiteral("speakingPeerHostWaitingPage")));
    }

    void aSharedCodeJoinsTheRoom_data()
    {
        QTest::addColumn<QString>("shared");
        QTest::newRow("the code, in lower case with blanks") << "code";
        QTest::newRow("the whole invitation link pasted") << "link";
    }
    // What the host's waiting room shares: the code it tells them to share, typed in any letter
    // case (the room is looked up by it), or the invitation link its main button copies, pasted
    // whole into the field that asks for the id out of it. The search is withdrawn, and the call
    // opens as guest of that room.
    void aSharedCodeJoinsTheRoom()
    {
        QFETCH(QString, shared);
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-code-host"));
        const QString roomId = other.open();
        const QString code = other.created.shortCode.value_or(QString());
        QCOMPARE(code.size(), 6);
        const QString typed = shared == QLatin1String("code")
            ? QStringLiteral(" ") + code.toLower() + QStringLiteral(" ")
            : QStringLiteral(" ") + SpeakingPeerInviteLink::build(roomId.toUpper(), joinPageRoot) + QStringLiteral(" ");
        JoinPageApp app(QStringLiteral("tst-join-page-code"), QStringLiteral("/speaking-peer"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        app.pages.router().pushNamed(QStringLiteral("speakingPeerJoin"));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QTRY_COMPARE_WITH_TIMEOUT(app.learner.partnerSearches(), 1, 10000);
        const int cancels = test::standinSocketEvents(app.learner.api, QStringLiteral("cancel-search")).size();

        QVERIFY(app.submit(typed));
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeerCall"), 15000);
        QCOMPARE(app.query(QStringLiteral("sessionId")), roomId);
        QCOMPARE(app.query(QStringLiteral("role")), QStringLiteral("guest"));
        QCOMPARE(app.learner.repository->readPersistedActiveGuestSession()->sessionId, roomId);
        // The withdrawal goes over the room socket, the join over HTTP: the server may see the
        // join first.
        QTRY_VERIFY_WITH_TIMEOUT(
            test::standinSocketEvents(app.learner.api, QStringLiteral("cancel-search")).size() > cancels, 10000);
        QVERIFY(other.host->nextEvent(QStringLiteral("guest-joined"), 15000));
    }

    // The host ended the room the learner visited: the room's status now answers 404, and the
    // visited room is forgotten as an expired one would be. The hub, which looks for a room the
    // learner still holds, stays, and "Join a room" searches at once instead of going back into
    // the ended room (a restart reads the same check).
    void aRoomTheHostEndedIsForgotten()
    {
        StandinRoomHost other(joinPageRoot, QStringLiteral("tst-join-page-ended-host"));
        const QString roomId = other.open();
        JoinPageApp app(QStringLiteral("tst-join-page-ended"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_COMPARE(app.pages.routeName(), QStringLiteral("home"));
        app.receiveLink(QStringLiteral("https://app.example.com/speaking-peer/join?roomId=") + roomId);
        QVERIFY2(app.inCallAsGuestOf(roomId), qPrintable(app.location()));

        other.host->emitEvent(QStringLiteral("leave-room"), QJsonObject());
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeer"), 15000);
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerEntryPage")));
        QTRY_VERIFY_WITH_TIMEOUT(hubResumeChecked(app), 10000);
        QString statusRefusal;
        try {
            (void)test::awaitTask(other.roomApi->getRoomStatus(roomId));
        } catch (const SpeakingPeerException &error) {
            statusRefusal = error.key();
        }
        QCOMPARE(statusRefusal, QStringLiteral("speakingPeerRoomNotFound"));
        QCOMPARE(app.pages.routeName(), QStringLiteral("speakingPeer"));
        QVERIFY(!app.learner.repository->readPersistedActiveGuestSession());
        const int searches = app.learner.partnerSearches();

        QTRY_VERIFY(app.pages.shown(QStringLiteral("speakingPeerHubCard_joinRoom")));
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerHubCard_joinRoom")));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QTRY_COMPARE_WITH_TIMEOUT(app.learner.partnerSearches(), searches + 1, 10000);
        QCOMPARE(app.pages.routeName(), QStringLiteral("speakingPeerJoin"));
        QCOMPARE(app.fieldError(), QString());
    }

    void goingElsewhereWithdrawsTheSearch_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("away"); // the route then shown
        QTest::newRow("a location in another section") << "/home"
                                                       << "home";
        QTest::newRow("the sidebar's practice branch") << "branch"
                                                       << "ueben";
    }
    // Opened without a room, the page searches while it is shown: going elsewhere in the app
    // leaves it as its back arrow would. The search is withdrawn, so no stranger's call can pull
    // the learner away later, and the room socket closed; "Speaking live" shows the hub again,
    // and the page opened again searches once.
    void goingElsewhereWithdrawsTheSearch()
    {
        QFETCH(QString, way);
        QFETCH(QString, away);
        JoinPageApp app(QStringLiteral("tst-join-page-away"), QStringLiteral("/speaking-peer"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        const QStringList before = roomSocketIds(app.learner.api);
        app.pages.router().pushNamed(QStringLiteral("speakingPeerJoin"));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QTRY_COMPARE_WITH_TIMEOUT(app.learner.partnerSearches(), 1, 10000);
        const QStringList learners = socketsBesides(app.learner.api, before);
        QCOMPARE(learners.size(), 1);
        const int cancels = test::standinSocketEvents(app.learner.api, QStringLiteral("cancel-search")).size();

        // The sidebar's items switch the shell's branch, which keeps the hidden branch's pages.
        if (way.startsWith(QLatin1Char('/')))
            app.pages.router().go(way);
        else
            app.pages.router().goBranch(shell_branch::ueben);
        QTRY_COMPARE(app.pages.routeName(), away);
        QTRY_VERIFY_WITH_TIMEOUT(
            test::standinSocketEvents(app.learner.api, QStringLiteral("cancel-search")).size() > cancels, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!roomSocketIds(app.learner.api).contains(learners.constFirst()), 10000);
        app.pages.router().goBranch(shell_branch::speakingPeer);
        QTRY_COMPARE(app.pages.routeName(), QStringLiteral("speakingPeer"));
        QTRY_VERIFY(!app.pages.page().findObject(QStringLiteral("speakingPeerJoinPage")));
        app.pages.router().go(QStringLiteral("/home"));
        QTRY_COMPARE(app.pages.routeName(), QStringLiteral("home"));
        // Another learner searching now is not paired with the learner who went away.
        test::RoomGuestProcess stranger(joinPageRoot, test::joinTestScope(app.learner.api, "tst-join-page-stranger"));
        QVERIFY(stranger.waitReady());
        stranger.emitEvent(QStringLiteral("find-partner"), {{"displayName", "Jonas"}, {"level", "B1"}});
        // Queued alone: were the learner still in the queue, the server would have paired them.
        QVERIFY(stranger.nextEvent(QStringLiteral("waiting"), 10000));
        QCOMPARE(app.pages.routeName(), QStringLiteral("home"));

        // The page again: one search, which finds the one waiting now.
        const int searches = app.learner.partnerSearches();
        app.pages.router().go(QStringLiteral("/speaking-peer/join"));
        QTRY_VERIFY_WITH_TIMEOUT(app.pages.routeName() == QLatin1String("speakingPeerCall"), 15000);
        QCOMPARE(app.learner.partnerSearches(), searches + 1);
        QVERIFY(stranger.nextEvent(QStringLiteral("partner-found"), 10000));
    }

    // The page's partner search finds someone: the call opens from the lobby, as host (the learner
    // queued first and got the host token, which is stored).
    void aFoundPartnerOpensTheCall()
    {
        JoinPageApp app(QStringLiteral("tst-join-page-match"), QStringLiteral("/speaking-peer"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        app.pages.router().pushNamed(QStringLiteral("speakingPeerJoin"));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QTRY_COMPARE_WITH_TIMEOUT(app.learner.partnerSearches(), 1, 10000);

        test::RoomGuestProcess partner(joinPageRoot, test::joinTestScope(app.learner.api, "tst-join-page-partner"));
        QVERIFY(partner.waitReady());
        partner.emitEvent(QStringLiteral("find-partner"), {{"displayName", "Jonas"}, {"level", "B1"}});
        const auto found = partner.nextEvent(QStringLiteral("partner-found"), scaledMs(10000));
        QVERIFY(found);
        const QString roomId = found->toObject().value(QStringLiteral("roomId")).toString();
        QTRY_VERIFY_WITH_TIMEOUT(app.pages.routeName() == QLatin1String("speakingPeerCall"), 10000);
        QCOMPARE(app.query(QStringLiteral("role")), QStringLiteral("host"));
        QCOMPARE(app.query(QStringLiteral("roomId")), roomId);
        QCOMPARE(app.query(QStringLiteral("fromLobby")), QStringLiteral("true"));
        QCOMPARE(app.query(QStringLiteral("partnerName")), QStringLiteral("Jonas"));
        QVERIFY(app.learner.storedHostToken(roomId));
    }

    // A signed-in learner whose account name the lobby refuses (too long, a digit) is asked for a
    // name once on the way from the hub's "Join a room" to the page's partner search: the hub asks
    // under the lobby rule, and the page searches under that name without asking again.
    void oneNameDialogFromTheHub_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        QTest::newRow("longer than 30") << "Maximiliane"
                                        << "Oberhausen-Rheinhausen-Lindenberg";
        QTest::newRow("a digit") << "Lena2"
                                 << "Beck";
    }
    void oneNameDialogFromTheHub()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        UserModel user;
        user.id = QStringLiteral("u-one-name");
        user.email = QStringLiteral("lena@example.com");
        user.firstName = firstName;
        user.lastName = lastName;
        JoinPageApp app(QStringLiteral("tst-join-page-one-name"), QStringLiteral("/speaking-peer"), {1280, 900}, user);
        app.learner.names->name.reset();
        const QString entered = test::uniqueLobbyName(QStringLiteral("Lena"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY(hubResumeChecked(app));
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerHubCard_joinRoom")));

        // Every dialog that opens, on the hub or the page, is answered, until the page searches.
        int dialogs = 0;
        const auto answerDialogs = [&] {
            const QObject *hub = app.pages.page().findObject(QStringLiteral("speakingPeerEntryPage"));
            const QObject *join = app.pages.page().findObject(QStringLiteral("speakingPeerJoinPage"));
            const auto *hubController = hub ? hub->findChild<SpeakingPeerEntryController *>() : nullptr;
            const auto *joinNotifier = join ? join->findChild<SpeakingPeerJoinNotifier *>() : nullptr;
            for (SpeakingPeerDisplayNameRequest *request :
                {hubController ? hubController->displayNameRequest() : nullptr,
                    joinNotifier ? joinNotifier->displayNameRequest() : nullptr}) {
                if (request && !request->isFinished() && request->submit(entered))
                    ++dialogs;
            }
            return app.learner.names->name == entered && app.learner.partnerSearches() >= 1;
        };
        QVERIFY2(test::waitFor(answerDialogs, 15000), qPrintable(QStringLiteral("%1 dialogs").arg(dialogs)));
        QCOMPARE(app.pages.routeName(), QStringLiteral("speakingPeerJoin"));
        QCOMPARE(dialogs, 1);
    }

    // Cancel ends the search and closes the page, back to the hub.
    void cancelClosesThePage()
    {
        JoinPageApp app(QStringLiteral("tst-join-page-cancel"), QStringLiteral("/speaking-peer"));
        QVERIFY2(app.load(), qPrintable(app.pages.page().errors()));
        const QStringList before = roomSocketIds(app.learner.api);
        app.pages.router().pushNamed(QStringLiteral("speakingPeerJoin"));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QTRY_COMPARE_WITH_TIMEOUT(app.learner.partnerSearches(), 1, 10000);
        const int cancels = test::standinSocketEvents(app.learner.api, QStringLiteral("cancel-search")).size();
        const QStringList learners = socketsBesides(app.learner.api, before);
        QCOMPARE(learners.size(), 1);
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerJoinCancelSearchButton")));
        QTRY_COMPARE_WITH_TIMEOUT(app.pages.routeName(), QStringLiteral("speakingPeer"), 10000);
        QTRY_VERIFY(test::standinSocketEvents(app.learner.api, QStringLiteral("cancel-search")).size() > cancels);
        // Nothing else needs the room socket: it is closed.
        QTRY_VERIFY_WITH_TIMEOUT(!roomSocketIds(app.learner.api).contains(learners.constFirst()), 10000);
    }

    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        for (const int width : {360, 500, 800, 1280})
            for (const char *language : {"de", "en", "fr"})
                QTest::addRow("%d %s", width, language) << width << QString::fromLatin1(language);
    }
    // With the refusal of text that is neither a room id nor a code under the field, the longest state.
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        m_translators.apply(language);
        JoinPageApp app(QStringLiteral("tst-join-page-layout"), QStringLiteral("/speaking-peer"), {width, 800});
        QVERIFY2(app.load(language), qPrintable(app.pages.page().errors()));
        app.pages.router().pushNamed(QStringLiteral("speakingPeerJoin"));
        QVERIFY(app.pages.page().waitForItem(QStringLiteral("speakingPeerJoinPage")));
        QVERIFY(app.submit(QStringLiteral("ABC-12")));
        QTRY_VERIFY(!app.fieldError().isEmpty());
        if (width == 360 || width == 1280)
            app.pages.page().screenshot(QStringLiteral("speaking_peer_join_%1_%2").arg(width).arg(language));
        const auto findings = test::auditLayout(app.pages.page().findItem(QStringLiteral("speakingPeerJoinPage")));
        QVERIFY2(findings.isEmpty(), qPrintable(test::describeFindings(findings)));
    }

private:
    LanguageTranslators m_translators;
};

QTEST_MAIN(TestSpeakingPeerJoinPage)
#include "tst_speaking_peer_join_page.moc"
