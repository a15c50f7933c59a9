// The peer hub over the app's route table: the way back into a held room, the sign-in hint for a
// signed-out learner, the display-name dialog and its two rules, and the layouts of the choices.

#include "core/localization/l10n/app_localizations.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/domain/speaking_peer_repository.h"
#include "features/speaking_peer/presentation/speaking_peer_display_name_prompt.h"
#include "features/speaking_peer/presentation/speaking_peer_entry_controller.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"
#include "shared/widgets/vk_snack_bar.h"

#include "../route_table_pages.h"
#include "support/page_harness.h" // drives pages: kept out of the sanitizer build

#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::RouteTablePages;

namespace {

// Two different ids, so that getRoomStatus can tell one's own room from a visited one and the
// call's query parameters show which of the two was resumed.
const QString hostRoom = QStringLiteral("2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f60");
const QString guestRoom = QStringLiteral("9d3e1f00-1111-4abc-8def-0123456789ab");

// The rooms kept on the device and the server's view of them.
class StoredRooms final : public SpeakingPeerRepository {
public:
    // Creating, joining and leaving answer at once with a default-constructed session: the tests
    // check where the hub goes, not what such a session holds.
    QCoro::Task<SpeakingPeerSession> createSession() override { co_return {}; }
    QCoro::Task<SpeakingPeerSession> joinSession(QString) override { co_return {}; }
    // The flag before the expiry follows hasGuest for hostRoom and is true for another room. With
    // hasGuest false, hostRoom gives waiting and false, while guestRoom gives waiting and true, so
    // a visited room counts as occupied without the test setting hasGuest.
    QCoro::Task<SpeakingPeerRoomStatus> getRoomStatus(QString roomId) override
    {
        co_return SpeakingPeerRoomStatus{
            hasGuest ? SpeakingPeerSessionStatus::connected : SpeakingPeerSessionStatus::waiting, true,
            roomId == hostRoom ? hasGuest : true, QDateTime::currentDateTimeUtc().addSecs(600)};
    }
    QCoro::Task<SpeakingPeerSession> leaveSession(QString) override { co_return {}; }
    // The session is built anew on each read, with an expiry 600 seconds ahead of that moment, so
    // a held room cannot run out during a test.
    std::optional<SpeakingPeerSession> readPersistedActiveHostSession() const override { return session(host); }
    std::optional<SpeakingPeerSession> readPersistedActiveGuestSession() const override { return session(guest); }
    // Clearing does nothing here or for the guest room: what a test puts into host and guest stays
    // until the test changes it.
    QCoro::Task<void> clearPersistedActiveHostSession() override { co_return; }
    void clearPersistedActiveGuestSession() override { }

    // Set by a test before the pages load; no value means that no such room is held on the device.
    std::optional<QString> host;
    std::optional<QString> guest;
    bool hasGuest = false;

private:
    // The room id fills both leading fields, which is why resume() can compare sessionId and
    // roomId with one expected value. An empty optional passes through as "no session".
    static std::optional<SpeakingPeerSession> session(const std::optional<QString> &room)
    {
        if (!room)
            return std::nullopt;
        return SpeakingPeerSession{
            *room, *room, 1, SpeakingPeerSessionStatus::waiting, QDateTime::currentDateTimeUtc().addSecs(600)};
    }
};

// Keeps the name in memory. A test may also set the field directly, which skips the check and the
// trimming in save().
class Names final : public SpeakingPeerDisplayNameStorage {
public:
    std::optional<QString> read() const override { return name; }
    void save(const QString &value) override
    {
        // The validator's result converts to true when the name is refused, and then the old name
        // stays. "Ana 2" passes this call although the lobby refuses digits, and "  Ana  " is
        // stored as "Ana".
        if (!validateSpeakingPeerDisplayName(value))
            name = value.trimmed();
    }
    std::optional<QString> name;
};

// One app window on the hub, with the rooms, the name and the sign-in token held by the test. The
// token resolver captures this, so a Hub must stay where it was built and must not be copied or
// moved.
struct Hub {
    // The account user is overridden with none, so no account name can stand in for a missing
    // display name and the dialog has to ask. The token is read when the resolver runs, so a test
    // can still reset it after construction.
    explicit Hub(QSize window = {1280, 900}, const QString &location = QStringLiteral("/speaking-peer"))
        : pages(window, location,
            {override(speakingPeerSessionServiceProvider, std::make_shared<SpeakingPeerSessionService>(rooms)),
                override(speakingPeerAuthTokenResolverProvider,
                    SpeakingPeerAuthTokenResolver(
                        [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(token); })),
                override(
                    speakingPeerDisplayNameStorageProvider, std::shared_ptr<SpeakingPeerDisplayNameStorage>(names)),
                override(userFromSecureStorageProvider, std::optional<UserModel>())})
    {
    }
    // The hub's resume and choose tasks run detached and may still use the pages and stores, so
    // both have to end before the members are destroyed. The result of the wait is dropped: a
    // timeout here does not fail the test.
    ~Hub()
    {
        (void)test::waitFor([] {
            return runningDetachedTasks(SpeakingPeerEntryController::resumeTaskName) == 0
                && runningDetachedTasks(SpeakingPeerEntryController::chooseTaskName) == 0;
        });
    }

    // Also waits for the hub's own page item. resume() calls pages.load() directly instead,
    // because there the app may move on to another page by itself.
    [[nodiscard]] bool load()
    {
        return pages.load() && pages.page().waitForItem(QStringLiteral("speakingPeerEntryPage"));
    }
    // Looked up anew on each call, since the page can go away with a route change; null while
    // there is no hub page.
    [[nodiscard]] SpeakingPeerEntryController *controller()
    {
        const QObject *page = pages.page().findObject(QStringLiteral("speakingPeerEntryPage"));
        return page ? page->findChild<SpeakingPeerEntryController *>() : nullptr;
    }
    [[nodiscard]] bool resumeChecked() { return controller() && controller()->resumeChecked(); }
    // Null means either that no dialog is open or that the hub page is gone, so a test that
    // expects no dialog also checks the route.
    [[nodiscard]] SpeakingPeerDisplayNameRequest *request()
    {
        return controller() ? controller()->displayNameRequest() : nullptr;
    }
    // Picks whichever layout is on screen: the card when it exists and is visible, otherwise the
    // list tile, so a test need not know the window's width.
    void choose(const QString &choice)
    {
        const bool wide = pages.page().findItem("speakingPeerHubCard_" + choice)
            && pages.page().findItem("speakingPeerHubCard_" + choice)->isVisible();
        // A failed QVERIFY in a helper records the failure but returns from the helper alone; the
        // calling test goes on to its next line.
        QVERIFY(pages.page().click((wide ? "speakingPeerHubCard_" : "speakingPeerHubTile_") + choice));
    }

    // Shared with the providers, so what a test changes here is what the running app reads.
    std::shared_ptr<StoredRooms> rooms = std::make_shared<StoredRooms>();
    std::shared_ptr<Names> names = std::make_shared<Names>();
    // Signed in by default; a test resets it to become signed out.
    std::optional<QString> token = QStringLiteral("access-1");
    // Must stay the last member: its initializer uses rooms and names, which have to exist by
    // then, and being destroyed first it is gone before the token its resolver reads.
    RouteTablePages pages;
};

} // namespace

// Each test builds a Hub, sets the stores before loading the pages, acts through the window or the
// dialog request, and then compares the route, the stored name or the texts. The waits for
// detached tasks matter most where the route is expected not to change.
class TestSpeakingPeerEntryPage : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    // Runs before each data row too. Expected texts are English unless a row says otherwise, and
    // this also resets the language when layouts() stops early on a failed check.
    void init() { m_translators.apply(QStringLiteral("en")); }

    // Where the hub goes by itself once shown.
    void resume_data()
    {
        // The room columns describe what is held before the page loads; role and room are the
        // query parameters expected afterwards, empty where the target route carries none.
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("host");
        QTest::addColumn<bool>("hasGuest");
        QTest::addColumn<bool>("guest");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("room");
        QTest::newRow("host with a guest: the call")
            << "/speaking-peer" << true << true << false << true << "speakingPeerCall"
            << "host" << hostRoom;
        QTest::newRow("host alone: the waiting room")
            << "/speaking-peer" << true << false << false << true << "speakingPeerHost"
            << ""
            << "";
        // Both rooms are held and hasGuest is false, so the expected page is the waiting room of
        // one's own room; a hub that preferred the visited room would land in the call.
        QTest::newRow("host room wins over a visited one")
            << "/speaking-peer" << true << false << true << true << "speakingPeerHost"
            << ""
            << "";
        // hasGuest is false here as well, but getRoomStatus still gives true for the flag because
        // the id is not hostRoom.
        QTest::newRow("visited room only: the call as guest")
            << "/speaking-peer" << false << false << true << true << "speakingPeerCall"
            << "guest" << guestRoom;
        QTest::newRow("nothing held") << "/speaking-peer" << false << false << false << true << "speakingPeer"
                                      << ""
                                      << "";
        // The room is held and has a guest, the same state that leads to the call in the first
        // row; the missing token alone keeps the learner on the hub.
        QTest::newRow("signed out") << "/speaking-peer" << true << true << false << false << "speakingPeer"
                                    << ""
                                    << "";
        QTest::newRow("hub under another path")
            << "/speaking-peer/lobby" << true << true << false << true << "speakingPeerLobby"
            << ""
            << "";
    }
    void resume()
    {
        QFETCH(QString, location);
        QFETCH(bool, host);
        QFETCH(bool, hasGuest);
        QFETCH(bool, guest);
        QFETCH(bool, signedIn);
        QFETCH(QString, route);
        QFETCH(QString, role);
        QFETCH(QString, room);
        // The stores are filled after construction but before load(), so the resume check sees the
        // row's state from its first read.
        Hub hub({1280, 900}, location);
        if (host)
            hub.rooms->host = hostRoom;
        if (guest)
            hub.rooms->guest = guestRoom;
        hub.rooms->hasGuest = hasGuest;
        if (!signedIn)
            hub.token.reset();
        QVERIFY2(hub.pages.load(), qPrintable(hub.pages.page().errors()));
        if (location == QLatin1String("/speaking-peer"))
            QVERIFY(test::waitFor([&] { return hub.resumeChecked(); }, 5000));
        else
            QTest::qWait(300); // the hub below another page does not look for a room
        // Rows that stay where they are have the right route from the start, and the comparison
        // below would pass at once. Waiting for the resume task to end first gives a wrong
        // navigation time to show.
        QVERIFY(test::waitFor([] { return runningDetachedTasks(SpeakingPeerEntryController::resumeTaskName) == 0; }));
        QTRY_COMPARE(hub.pages.routeName(), route);
        const RouterState state = hub.pages.router().currentState();
        QCOMPARE(state.queryParameter(QStringLiteral("role")), role);
        QCOMPARE(state.queryParameter(QStringLiteral("sessionId")), room);
        QCOMPARE(state.queryParameter(QStringLiteral("roomId")), room);
    }

    // A signed-out learner is sent to sign in with the hub to come back to; the examiner is open
    // to everyone.
    void signedOutChoices_data()
    {
        // The expected location is compared in its encoded form: %2Fspeaking-peer is the path
        // /speaking-peer, kept as one query value.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("location");
        QTest::newRow("find a partner") << "findPartner"
                                        << "/?returnTo=%2Fspeaking-peer";
        QTest::newRow("create a room") << "createRoom"
                                       << "/?returnTo=%2Fspeaking-peer";
        QTest::newRow("talk with Sivra") << "sivra"
                                         << "/sivra";
    }
    void signedOutChoices()
    {
        QFETCH(QString, choice);
        QFETCH(QString, location);
        Hub hub;
        hub.token.reset();
        QVERIFY2(hub.load(), qPrintable(hub.pages.page().errors()));
        hub.choose(choice);
        QTRY_COMPARE(hub.pages.router().currentLocation(), location);
        // Sign-in comes before the name: a signed-out learner without a stored name is not asked
        // for one.
        QVERIFY(!hub.request());
        // The snack bar state is read from the provider container, so the check rests on the
        // message id and not on translated text.
        const SnackBarState snack = hub.pages.container().read(snackBarProvider);
        QCOMPARE(snack.shown() ? snack.message.id : QString(),
            choice == QLatin1String("sivra") ? QString() : QStringLiteral("speakingPeerAuthRequired"));
    }

    // Without a stored name and without an account name, a partner choice asks for one: the lobby
    // rule for the lobby and a partner's room, the room rule for one's own room.
    void theNameDialog_data()
    {
        // An empty error means that the first name is accepted, so the test skips the correction
        // step and expects that name to be stored.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("refused"); // the first try, refused for the lobby only
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("route");
        QTest::newRow("join a room: no digits") << "joinRoom"
                                                << "Ana 2"
                                                << "For partner search, the name must not contain digits."
                                                << "speakingPeerJoin";
        // 31 letters, one more than the lobby allows and without a digit, so the length rule is
        // the one that answers.
        QTest::newRow("find a partner: at most 30") << "findPartner" << QString(31, QLatin1Char('a'))
                                                    << "For partner search, the name must be at most 30 characters."
                                                    << "speakingPeerLobby";
        QTest::newRow("create a room: digits are fine") << "createRoom"
                                                        << "Ana 2"
                                                        << ""
                                                        << "speakingPeerHost";
    }
    void theNameDialog()
    {
        QFETCH(QString, choice);
        QFETCH(QString, refused);
        QFETCH(QString, error);
        QFETCH(QString, route);
        Hub hub({360, 800});
        QVERIFY2(hub.load(), qPrintable(hub.pages.page().errors()));
        hub.choose(choice);
        QTRY_VERIFY(hub.request());
        QVERIFY(hub.pages.shown(QStringLiteral("speakingPeerDisplayNameDialog")));
        // Joining a partner's room counts as lobby here, like searching for a partner; creating
        // one's own room is the single choice with the looser rule.
        QCOMPARE(hub.request()->forLobby(), choice != QLatin1String("createRoom"));
        QCOMPARE(hub.pages.text(QStringLiteral("speakingPeerDisplayNameTitle")), QStringLiteral("Your display name"));

        // A tap outside the card keeps the dialog open.
        QTest::mouseClick(&hub.pages.page().window(), Qt::LeftButton, {}, QPoint(5, 5));
        // Checked at once, without a retry: the dialog has to survive the tap itself.
        QVERIFY(hub.request());

        QVERIFY(hub.pages.page().typeText(QStringLiteral("speakingPeerDisplayNameFieldInput"), refused));
        QVERIFY(hub.pages.page().click(QStringLiteral("speakingPeerDisplayNameContinue")));
        if (!error.isEmpty()) {
            // The refused name leaves the request open, so the same dialog takes the second try.
            QVERIFY(hub.request());
            QCOMPARE(hub.pages.property(QStringLiteral("speakingPeerDisplayNameField"), "errorText"), error);
            hub.pages.page().screenshot(QStringLiteral("speaking_peer_name_dialog_error_360_en"));
            // Typing removes the message; a valid name goes on.
            QVERIFY(
                hub.pages.page().typeText(QStringLiteral("speakingPeerDisplayNameFieldInput"), QStringLiteral("x")));
            QCOMPARE(hub.pages.property(QStringLiteral("speakingPeerDisplayNameField"), "errorText"), QString());
            // Selects what is there so that the next text replaces it. Otherwise "Ana 2x" would
            // stay in front of the new name and its digit would be refused again.
            hub.pages.page().pressKey(Qt::Key_A, Qt::ControlModifier);
            hub.pages.page().typeText(QStringLiteral("  Ana  "));
            QVERIFY(hub.pages.page().click(QStringLiteral("speakingPeerDisplayNameContinue")));
        }
        QTRY_COMPARE(hub.pages.routeName(), route);
        // The name was typed with spaces around it and is expected without them; in the row
        // without an error "Ana 2" is stored as typed.
        QCOMPARE(hub.names->name, error.isEmpty() ? refused : QStringLiteral("Ana"));
        QVERIFY(!hub.request());
    }

    void cancellingTheDialogStaysOnTheHub()
    {
        Hub hub;
        QVERIFY2(hub.load(), qPrintable(hub.pages.page().errors()));
        hub.choose(QStringLiteral("findPartner"));
        QTRY_VERIFY(hub.request());
        hub.pages.page().screenshot(QStringLiteral("speaking_peer_name_dialog_1280_en"));
        QVERIFY(hub.pages.page().click(QStringLiteral("speakingPeerDisplayNameCancel")));
        QTRY_VERIFY(!hub.request());
        // The choice goes on in a detached task after the dialog closes. Only when it has ended
        // does an unchanged route prove that cancelling leads nowhere.
        QVERIFY(test::waitFor([] { return runningDetachedTasks(SpeakingPeerEntryController::chooseTaskName) == 0; }));
        QCOMPARE(hub.pages.routeName(), QStringLiteral("speakingPeer"));
        QVERIFY(!hub.names->name);
    }

    // A stored name that passes the lobby rule asks nothing; one that only passes the room rule is
    // asked again for the lobby.
    void aStoredNameIsReused_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("asked");
        QTest::newRow("fits the lobby") << "Ana" << false;
        QTest::newRow("digits: asked again") << "Ana 2" << true;
    }
    void aStoredNameIsReused()
    {
        QFETCH(QString, stored);
        QFETCH(bool, asked);
        Hub hub;
        // Set directly and before load(), as if kept from an earlier run.
        hub.names->name = stored;
        QVERIFY2(hub.load(), qPrintable(hub.pages.page().errors()));
        hub.choose(QStringLiteral("findPartner"));
        if (asked) {
            QTRY_VERIFY(hub.request());
            QCOMPARE(hub.request()->initialName(), stored);
            QVERIFY(hub.request()->forLobby());
            // Answers through the request object instead of the text field; theNameDialog() covers
            // the typing.
            QVERIFY(hub.request()->submit(QStringLiteral("Bea")));
        }
        // This also proves the row that asks nothing: an open dialog would hold the choice back
        // and the lobby would not be reached in time.
        QTRY_COMPARE(hub.pages.routeName(), QStringLiteral("speakingPeerLobby"));
        QCOMPARE(hub.names->name, asked ? QStringLiteral("Bea") : stored);
    }

    // A list below 600, two columns up to 1023, four from 1024; in every language.
    void layouts_data()
    {
        // The widths sit on both sides of each limit: 599 and 600 for list against two columns,
        // 1023 and 1024 for two against four.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("columns"); // 1: the list of tiles
        QTest::addColumn<QString>("title");
        QTest::newRow("360 de") << 360 << "de" << 1 << "Sprechen Live";
        QTest::newRow("599 en") << 599 << "en" << 1 << "Speaking live";
        QTest::newRow("600 fr") << 600 << "fr" << 2 << "Sprechen live";
        QTest::newRow("1023 en") << 1023 << "en" << 2 << "Speaking live";
        QTest::newRow("1024 de") << 1024 << "de" << 4 << "Sprechen Live";
        QTest::newRow("1280 fr") << 1280 << "fr" << 4 << "Sprechen live";
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        QFETCH(int, columns);
        // Applied before the pages are built, so they start in the row's language.
        m_translators.apply(language);
        Hub hub({width, 900});
        QVERIFY2(hub.load(), qPrintable(hub.pages.page().errors()));
        QTEST(hub.pages.text(QStringLiteral("speakingPeerHubTitle")), "title");
        const QString prefix
            = columns == 1 ? QStringLiteral("speakingPeerHubTile_") : QStringLiteral("speakingPeerHubCard_");
        QList<QQuickItem *> cards;
        // The ids stand in the expected reading order; the position checks below compare each card
        // with the one before it.
        for (const char *id : {"sivra", "findPartner", "createRoom", "joinRoom"}) {
            QQuickItem *card = hub.pages.page().findItem(prefix + QLatin1String(id));
            QVERIFY2(card && card->isVisible(), qPrintable(prefix + QLatin1String(id)));
            cards << card;
        }
        const qreal firstTop = cards.first()->mapToScene({0, 0}).y();
        // Cards whose top equals the first card's top share its row, so the count is the number of
        // columns: 1 for the list, 2 at 600, 4 at 1024.
        const auto inFirstRow = std::count_if(cards.cbegin(), cards.cend(), [&](QQuickItem *card) {
            return card->mapToScene({0, 0}).y() == firstTop;
        });
        QCOMPARE(int(inFirstRow), columns);
        // In two columns the third card moves back to the left but lies lower, so either a greater
        // y or a greater x is enough.
        for (int i = 1; i < cards.size(); ++i) {
            const QPointF previous = cards[i - 1]->mapToScene({0, 0});
            const QPointF next = cards[i]->mapToScene({0, 0});
            QVERIFY(next.y() > previous.y() || next.x() > previous.x()); // reading order
        }
        // Cards keep a width to height ratio of 0.85: one 170 wide is 200 high. The list tiles are
        // not held to it.
        if (columns > 1)
            QCOMPARE(cards.first()->height(), cards.first()->width() / 0.85);
        QVERIFY(hub.pages.shown(QStringLiteral("speakingPeerHubFooter")));
        QTest::qWait(300);
        hub.pages.page().screenshot(QStringLiteral("speaking_peer_hub_%1_%2").arg(width).arg(language));
        // Reached only when all checks pass; after a failure init() puts English back before the
        // next test.
        m_translators.apply(QStringLiteral("en"));
    }
};

// Supplies main() with the application object and runs the slots. The class is declared in this
// .cpp, so its moc output has to be included below.
QTEST_MAIN(TestSpeakingPeerEntryPage)
#include "tst_speaking_peer_entry_page.moc"
