// The host's waiting page over the app's route table: the room's code as tiles, the two copy
// actions through the clipboard, a refused create with Retry, leaving through the question, and
// the page's layouts at four widths in the three languages (with screenshots).

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking/presentation/speaking_sivra_live_page_controller.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/domain/speaking_peer_repository.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"

#include "../route_table_pages.h"
#include "recording_peer_socket.h"
#include "support/layout_audit.h"
#include "support/page_harness.h" // drives pages: kept out of the sanitizer build

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

namespace {

// The id is deliberately unlike the short code K7QX2M that createSession() returns, so a test can
// tell whether a button copied the code or the link built from the id.
const QString hostWaitingPageRoomId = QStringLiteral("5b1d0c8e-4f7a-4c2b-9e3d-7a6b5c4d3e2f");

// The server's rooms as the page's controller meets them: a create that can be refused, a room
// nobody has joined yet, and the local leave it records.
class HostWaitingPageRooms final : public vesk::SpeakingPeerRepository {
public:
    // Each call is counted before the refusal is decided, so refused attempts show up in creates
    // too. The throw happens inside a coroutine: QCoro keeps the exception in the task and raises
    // it where the caller awaits it. The 900 s expiry lies far outside the last 300 s in which the
    // expiry warning shows.
    QCoro::Task<vesk::SpeakingPeerSession> createSession() override
    {
        ++creates;
        if (refusals > 0) {
            --refusals;
            throw vesk::SpeakingPeerException(QStringLiteral("speakingPeerRoomRateLimited"));
        }
        co_return vesk::SpeakingPeerSession{hostWaitingPageRoomId, QStringLiteral("K7QX2M"), 1,
            vesk::SpeakingPeerSessionStatus::waiting, QDateTime::currentDateTimeUtc().addSecs(900)};
    }
    QCoro::Task<vesk::SpeakingPeerSession> joinSession(QString) override { co_return {}; }
    // Host present and guest absent on every call, so a status poll can never report a partner
    // here. Only an event delivered through the recording socket could open the call.
    QCoro::Task<vesk::SpeakingPeerRoomStatus> getRoomStatus(QString) override
    {
        co_return vesk::SpeakingPeerRoomStatus{
            vesk::SpeakingPeerSessionStatus::waiting, true, false, QDateTime::currentDateTimeUtc().addSecs(900)};
    }
    // QCoro starts a task as soon as it is called, so the id is in the list even before the caller
    // awaits the result.
    QCoro::Task<vesk::SpeakingPeerSession> leaveSession(QString roomId) override
    {
        left.append(roomId);
        co_return {};
    }
    // With nothing persisted there is no room to resume, so opening the page has to go through
    // createSession().
    std::optional<vesk::SpeakingPeerSession> readPersistedActiveHostSession() const override { return std::nullopt; }
    std::optional<vesk::SpeakingPeerSession> readPersistedActiveGuestSession() const override { return std::nullopt; }
    QCoro::Task<void> clearPersistedActiveHostSession() override { co_return; }
    void clearPersistedActiveGuestSession() override { }

    // How many of the next creates are refused; each refusal uses one up. Set it before open(),
    // because the page asks for its room by itself.
    int refusals = 0;
    int creates = 0;
    QStringList left;
};

class HostWaitingPageNames final : public vesk::SpeakingPeerDisplayNameStorage {
public:
    std::optional<QString> read() const override { return QStringLiteral("Ana Beck"); }
    void save(const QString &) override { }
};

// The page pushed over the hub, without a socket (no access token: the room is shown, joined
// by nobody).
struct HostWaitingPageApp {
    // The overrides hand the page the same rooms and socket objects that the test holds, which is
    // how a test reads creates and left, or delivers an event, while the page is running.
    explicit HostWaitingPageApp(QSize window = {1280, 900})
        : pages(window, QStringLiteral("/speaking-peer"),
            {vesk::override(
                 vesk::speakingPeerSessionServiceProvider, std::make_shared<vesk::SpeakingPeerSessionService>(rooms)),
                vesk::override(vesk::speakingPeerAuthTokenResolverProvider,
                    vesk::SpeakingPeerAuthTokenResolver(
                        []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; })),
                vesk::override(vesk::speakingPeerDisplayNameStorageProvider,
                    std::shared_ptr<vesk::SpeakingPeerDisplayNameStorage>(std::make_shared<HostWaitingPageNames>())),
                vesk::override(vesk::userFromSecureStorageProvider, std::optional<vesk::UserModel>()),
                vesk::override(
                    vesk::speakingPeerSocketClientProvider, std::shared_ptr<vesk::SpeakingPeerSocketClient>(socket))})
    {
    }

    // Loads the hub first and pushes the waiting page on top, so that leaving has a page to return
    // to. False means that loading failed or one of the two pages did not appear. The language
    // only sets the app's locale; the caller must have applied the translators for the same
    // language, and the German default matches init().
    [[nodiscard]] bool open(const QString &language = QStringLiteral("de"))
    {
        pages.container().notifier(vesk::localeProvider).changeLocale(language);
        if (!pages.load() || !pages.page().waitForItem(QStringLiteral("speakingPeerEntryPage")))
            return false;
        pages.router().pushNamed(QStringLiteral("speakingPeerHost"));
        return pages.page().waitForItem(QStringLiteral("speakingPeerHostWaitingPage")) != nullptr;
    }
    // The room arrives asynchronously after open(), so poll this with QTRY_VERIFY. More than one
    // child is required: a visible but still unfilled tile row does not count as a shown code.
    [[nodiscard]] bool roomShown()
    {
        const QQuickItem *tiles = pages.page().findItem(QStringLiteral("speakingPeerRoomCodeTiles"));
        return tiles && tiles->isVisible() && tiles->childItems().size() > 1;
    }

    // rooms and socket must stay declared above pages: members are initialised in declaration
    // order, and the constructor copies both pointers into the overrides that pages takes. Below
    // it, they would be read before they exist.
    std::shared_ptr<HostWaitingPageRooms> rooms = std::make_shared<HostWaitingPageRooms>();
    std::shared_ptr<vesk::test::RecordingSocket> socket = std::make_shared<vesk::test::RecordingSocket>();
    vesk::test::RouteTablePages pages;
};

// Goes two levels down, from the row to its tiles to each tile's children, and keeps those that
// have a text property. Items without one return an invalid QVariant and are skipped, while an
// empty text would still be listed. The row is not checked for null, so call this only after
// roomShown() has held.
QStringList shownTileCharacters(const vesk::test::PageHarness &page)
{
    QStringList characters;
    const QQuickItem *tiles = page.findItem(QStringLiteral("speakingPeerRoomCodeTiles"));
    for (const QQuickItem *tile : tiles->childItems())
        for (const QQuickItem *label : tile->childItems())
            if (const QVariant text = label->property("text"); text.isValid())
                characters << text.toString();
    return characters;
}

} // namespace

class TestSpeakingPeerHostWaitingPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and data row, which undoes the English or French that an
    // earlier one left in the shared m_translators.
    void init() { m_translators.apply(QStringLiteral("de")); }

    // The code one tile per character; each copy action puts exactly its text on the clipboard.
    void theCodeIsShownAndCopied()
    {
        HostWaitingPageApp app;
        QVERIFY2(app.open(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY(app.roomShown());
        QCOMPARE(shownTileCharacters(app.pages.page()), QStringList({"K", "7", "Q", "X", "2", "M"}));

        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerCopyCodeButton")));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("K7QX2M"));
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerCopyInviteLinkButton")));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), vesk::SpeakingPeerInviteLink::build(hostWaitingPageRoomId));
        // The comparison above uses the same builder as the expected value, so this one pins the
        // link's path and query literally.
        QVERIFY(QGuiApplication::clipboard()->text().endsWith("/speaking-peer/join?roomId=" + hostWaitingPageRoomId));
    }

    // A refused create: its text and Retry, which opens the room.
    void aRefusedCreateOffersRetry()
    {
        m_translators.apply(QStringLiteral("en"));
        HostWaitingPageApp app;
        app.rooms->refusals = 1;
        QVERIFY2(app.open(QStringLiteral("en")), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY(app.pages.shown(QStringLiteral("speakingPeerHostErrorBlock")));
        QCOMPARE(app.pages.page().findObject(QStringLiteral("speakingPeerHostErrorText"))->property("text").toString(),
            QStringLiteral("Too many rooms created. Please try again in a minute."));
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerHostRetryButton")));
        QTRY_VERIFY(app.roomShown());
        // The refused attempt and the retry: the first call raises creates to 1 and takes refusals
        // from 1 to 0, the second raises it to 2 and returns the room.
        QCOMPARE(app.rooms->creates, 2);
        QVERIFY(!app.pages.shown(QStringLiteral("speakingPeerHostErrorBlock")));
    }

    // The server refuses the learner the room ("unauthorized", a host token gone from the
    // keychain): the page says so in place of the wait and waits for no partner any more.
    void aRefusedRoomStopsWaiting()
    {
        m_translators.apply(QStringLiteral("en"));
        HostWaitingPageApp app;
        QVERIFY2(app.open(QStringLiteral("en")), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY(app.roomShown());
        QVERIFY(app.pages.shown(QStringLiteral("speakingPeerHostWaitingRow")));
        app.socket->deliver(vesk::SpeakingPeerSignalingErrorEvent{QStringLiteral("speakingPeerSignalingUnauthorized")});
        QTRY_VERIFY(app.pages.shown(QStringLiteral("speakingPeerHostRefusedText")));
        QCOMPARE(app.pages.text(QStringLiteral("speakingPeerHostRefusedText")),
            QStringLiteral("You are not authorized for this room."));
        // The wait for the refused text has already seen the state change, so the waiting row, the
        // examiner button and the spinner must be gone at once. The close button has to remain, as
        // the learner still needs a way out.
        QVERIFY(!app.pages.shown(QStringLiteral("speakingPeerHostWaitingRow")));
        QVERIFY(!app.pages.shown(QStringLiteral("speakingPeerTalkWithSivraButton")));
        QVERIFY(!app.pages.shown(QStringLiteral("speakingPeerHostSpinner")));
        QVERIFY(app.pages.shown(QStringLiteral("speakingPeerCloseRoomButton")));
        app.pages.page().screenshot(QStringLiteral("speaking_peer_host_refused_1280_en"));
        // A partner's arrival told afterwards no longer opens the call.
        app.socket->deliver(vesk::SpeakingPeerParticipantJoinedEvent{QStringLiteral("u2"), QStringLiteral("Ben")});
        // Something that must not happen cannot be waited for, so the event loop runs for 100 ms
        // to give an unwanted navigation time to show.
        QTest::qWait(100);
        QCOMPARE(app.pages.routeName(), QStringLiteral("speakingPeerHost"));
    }

    // "Close room" asks first: cancel keeps the room, leave gives it up and returns to the hub.
    void closingTheRoomAsksFirst()
    {
        HostWaitingPageApp app;
        QVERIFY2(app.open(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY(app.roomShown());
        // The dialog is looked up once as a child of the page and the pointer serves both
        // questions below, so it has to be one lasting object, not one created per question.
        QObject *dialog = app.pages.page()
                              .findObject(QStringLiteral("speakingPeerHostWaitingPage"))
                              ->findChild<QObject *>(QStringLiteral("speakingPeerHostLeaveDialog"));
        QVERIFY(dialog);
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerCloseRoomButton")));
        QTRY_VERIFY(dialog->property("asking").toBool());
        // Answers the question directly instead of clicking a dialog button: false cancels, true
        // leaves. The argument is wrapped in a QVariant because that is the type an untyped QML
        // function parameter has, and invokeMethod returns false if no such method matches.
        QVERIFY(QMetaObject::invokeMethod(dialog, "finish", Q_ARG(QVariant, false)));
        QTRY_VERIFY(!dialog->property("asking").toBool());
        QCOMPARE(app.pages.routeName(), QStringLiteral("speakingPeerHost"));
        QVERIFY(app.rooms->left.isEmpty());

        // The second round starts from the back button, so both ways out are shown to ask the same
        // question.
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerHostBackButton")));
        QTRY_VERIFY(dialog->property("asking").toBool());
        QVERIFY(QMetaObject::invokeMethod(dialog, "finish", Q_ARG(QVariant, true)));
        QTRY_COMPARE(app.pages.routeName(), QStringLiteral("speakingPeer"));
        // Compares the whole list, so a second leave or a leave of another room fails too. It does
        // not wait: the leave must already be recorded when the hub is the current route.
        QCOMPARE(app.rooms->left, QStringList{hostWaitingPageRoomId});
    }

    // "Talk with Sivra while waiting" opens the examiner's page.
    void talkWithSivraOpensTheExaminerPage()
    {
        HostWaitingPageApp app;
        QVERIFY2(app.open(), qPrintable(app.pages.page().errors()));
        QTRY_VERIFY(app.roomShown());
        QVERIFY(app.pages.page().click(QStringLiteral("speakingPeerTalkWithSivraButton")));
        QTRY_COMPARE(app.pages.routeName(), QStringLiteral("speakingSivraLive"));
        const QQuickItem *examiner = app.pages.page().waitForItem(QStringLiteral("speakingSivraLivePage"));
        QVERIFY(examiner);
        // Its topic list (asked of a backend nobody answers on here) has settled before the test ends.
        const auto *controller = examiner->property("controller").value<vesk::SpeakingSivraLivePageController *>();
        // The QVariant conversion gives null if the property is missing or holds another type, so
        // this guards the dereference below.
        QVERIFY(controller);
        QTRY_VERIFY(!controller->topicsLoading());
    }

    // Four widths by three languages make twelve rows, tagged for example "360 de", and a single
    // one can be run by its tag.
    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        for (const int width : {360, 500, 800, 1280})
            for (const char *language : {"de", "en", "fr"})
                QTest::addRow("%d %s", width, language) << width << QString::fromLatin1(language);
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        m_translators.apply(language);
        HostWaitingPageApp app({width, 900});
        QVERIFY2(app.open(language), qPrintable(app.pages.page().errors()));
        // The audit has to wait for the code tiles, otherwise it would measure the page without
        // its room.
        QTRY_VERIFY(app.roomShown());
        // Only the narrowest and the widest layout are kept as pictures, six in all, such as
        // speaking_peer_host_waiting_360_de; the widths between are audited only.
        if (width == 360 || width == 1280)
            app.pages.page().screenshot(QStringLiteral("speaking_peer_host_waiting_%1_%2").arg(width).arg(language));
        const auto findings
            = vesk::test::auditLayout(app.pages.page().findItem(QStringLiteral("speakingPeerHostWaitingPage")));
        QVERIFY2(findings.isEmpty(), qPrintable(vesk::test::describeFindings(findings)));
    }

private:
    // Shared by all tests of the class, so a language applied in one stays in force until the next
    // apply().
    vesk::LanguageTranslators m_translators;
};

// The Q_OBJECT class is declared in this .cpp, so its moc output must be included here, after the
// class, for the slots to be found and linked.
QTEST_MAIN(TestSpeakingPeerHostWaitingPage)
#include "tst_speaking_peer_host_waiting_page.moc"
