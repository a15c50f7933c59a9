// Joining a room by its id against the rooms and the real socket.io server of a stand-in of the
// test's own: what the
// join refuses (nothing, a short code, an unknown room, a room without its host, a full room) and
// the id it joins (trimmed, lower-cased), one join at a time, a stored visited room resumed without
// the sign-in check, the partner search of a page given no room (exactly one, the examiner offered
// once on a manual clock), and a link that would give up the learner's hosted room.

#include "core/utils/run_detached.h"
#include "features/speaking_peer/presentation/speaking_peer_entry_controller.h"
#include "features/speaking_peer/presentation/speaking_peer_join_notifier.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"

#include "join_room_fixture.h"
#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vesk;
using vesk::test::JoinLearner;
using vesk::test::StandinRoomHost;

namespace {

// The test's stand-in ("http://127.0.0.1:<port>").
QString joinRoot;

struct JoinSide {
    explicit JoinSide(const QString &scope)
        : learner(joinRoot, scope)
    {
        container = std::make_unique<ProviderContainer>(learner.overrides());
        // The guest-session check reads the application's credential store.
        setAppContainer(container.get());
        joining = makeNotifier();
    }
    ~JoinSide()
    {
        joining.reset();
        setAppContainer(nullptr);
    }
    std::unique_ptr<SpeakingPeerJoinNotifier> makeNotifier()
    {
        auto notifier = std::make_unique<SpeakingPeerJoinNotifier>();
        notifier->setContainer(container.get());
        notifier->setTimerSource(&clock);
        notifier->setPageReactionsEnabled(false);
        return notifier;
    }
    [[nodiscard]] const SpeakingPeerJoinState &state() const { return joining->state(); }
    [[nodiscard]] std::optional<QString> storedHostRoom() const { return learner.sessions->activeHostRoomId(); }

    JoinLearner learner;
    std::unique_ptr<ProviderContainer> container;
    ManualClock clock;
    std::unique_ptr<SpeakingPeerJoinNotifier> joining;
};

} // namespace

class TestSpeakingPeerJoin : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;

private Q_SLOTS:
    void initTestCase()
    {
        m_standin = test::startJoinStandin();
        QVERIFY2(m_standin->port() > 0, "the stand-in did not start");
        joinRoot = m_standin->url().toString();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void theJoinRefusesOrJoins_data()
    {
        QTest::addColumn<QString>("room"); // what the other learner's room is like
        QTest::addColumn<QString>("typed"); // "%1": that room's id
        QTest::addColumn<QString>("expectedKey"); // empty: joined
        QTest::newRow("nothing typed") << "none"
                                       << "   "
                                       << "speakingPeerCodeRequired";
        QTest::newRow("neither a room id nor a code") << "none"
                                                      << "abc-12"
                                                      << "speakingPeerInvalidCode";
        QTest::newRow("a code of no room") << "none"
                                           << "zzz999"
                                           << "speakingPeerRoomNotFound";
        QTest::newRow("the room's code in lower case") << "open"
                                                       << "<code>"
                                                       << "";
        QTest::newRow("an unknown room") << "none"
                                         << "0d6f0a7e-3c1b-4e8e-9f61-2a0b4c6d8e00"
                                         << "speakingPeerRoomNotFound";
        QTest::newRow("the host is not in") << "hostless"
                                            << "%1"
                                            << "speakingPeerHostNotPresent";
        QTest::newRow("a full room") << "full"
                                     << "%1"
                                     << "speakingPeerRoomFull";
        QTest::newRow("upper case with blanks") << "open"
                                                << "  %1  "
                                                << "";
        QTest::newRow("the invitation link pasted whole") << "open"
                                                          << " https://app.example.com/speaking-peer/join?roomId=%1 "
                                                          << "";
        QTest::newRow("an invitation link without a room id") << "none"
                                                              << "https://app.example.com/speaking-peer/join?code=zz"
                                                              << "speakingPeerInvalidCode";
    }
    void theJoinRefusesOrJoins()
    {
        QFETCH(QString, room);
        QFETCH(QString, typed);
        QFETCH(QString, expectedKey);
        JoinSide side(QStringLiteral("tst-join-table"));
        StandinRoomHost other(joinRoot, QStringLiteral("tst-join-table-host"));
        QString roomId;
        if (room != QLatin1String("none")) {
            roomId = other.open(room != QLatin1String("hostless"));
            if (room == QLatin1String("full"))
                QVERIFY(other.fillWithGuest());
        }
        const QString code = other.created.shortCode.value_or(QString());
        const QString input = typed == QLatin1String("<code>") ? QStringLiteral(" ") + code.toLower()
            : typed.contains(QLatin1String("%1"))              ? typed.arg(roomId.toUpper())
                                                               : typed;
        side.joining->updateRoomId(input);
        test::awaitTask(side.joining->join(std::nullopt));

        const SpeakingPeerJoinState state = side.state();
        QVERIFY2(!state.isJoining, qPrintable(state.toString()));
        if (expectedKey.isEmpty()) {
            QVERIFY2(!state.errorMessageKey && state.shouldNavigateToCall, qPrintable(state.toString()));
            QCOMPARE(state.roomId, typed == QLatin1String("<code>") ? code : roomId);
            QCOMPARE(state.sessionId, std::optional<QString>(roomId));
            QCOMPARE(side.learner.repository->readPersistedActiveGuestSession()->sessionId, roomId);
            QCOMPARE(side.joining->fieldErrorTextId(), QString());
        } else {
            QCOMPARE(state.errorMessageKey, std::optional<QString>(expectedKey));
            QVERIFY(!state.shouldNavigateToCall);
            QVERIFY(!side.learner.repository->readPersistedActiveGuestSession());
            // Every refusal has its text under the field, the host's absence too.
            QCOMPARE(side.joining->fieldErrorTextId(), expectedKey);
        }
        // Typing again clears the error.
        side.joining->updateRoomId(QStringLiteral("x"));
        QVERIFY(!side.state().errorMessageKey);
    }

    // A guest's join, or a choice on the hub, left while the guest check still reads the
    // credential store: the notifier and the controller are gone, and their work ends there.
    void leftWhileTheGuestCheckReads()
    {
        JoinSide side(QStringLiteral("tst-join-left"));
        // A guest whose token runs until 2100.
        const QByteArray claims = QByteArrayLiteral(R"({"exp":4102444800})")
                                      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        side.learner.credentialPreferences.setBool(OvSecureStorage::guestSessionPreference, true);
        side.learner.keychain.setValue(OvSecureStorage::authTokenKey,
            QStringLiteral("eyJhbGciOiJIUzI1NiJ9.%1.c2ln").arg(QString::fromLatin1(claims)));

        side.learner.keychain.holdReads();
        auto join = side.joining->join(QStringLiteral("0d6f0a7e-3c1b-4e8e-9f61-2a0b4c6d8e00"));
        auto hub = std::make_unique<SpeakingPeerEntryController>();
        hub->setContainer(side.container.get());
        hub->choose(QStringLiteral("joinRoom"));
        side.joining.reset();
        hub.reset();
        side.learner.keychain.releaseReads();
        test::awaitTask(std::move(join));
        QTRY_COMPARE(runningDetachedTasks(SpeakingPeerEntryController::chooseTaskName), 0);
        QCOMPARE(side.learner.api.requestCount(
                     QStringLiteral("GET"), QStringLiteral("/api/speaking/rooms/0d6f0a7e-3c1b-4e8e-9f61-2a0b4c6d8e00")),
            0);
    }

    // A second join while one is on its way asks nothing more of the server.
    void oneJoinAtATime()
    {
        JoinSide side(QStringLiteral("tst-join-once"));
        StandinRoomHost other(joinRoot, QStringLiteral("tst-join-once-host"));
        const QString roomId = other.open();
        const QString statusPath = QStringLiteral("/api/speaking/rooms/") + roomId;
        side.learner.api.script({{"method", "GET"}, {"path", statusPath}, {"delayMs", 600}, {"times", 1}});
        bool firstDone = false;
        side.joining->join(roomId).then([&firstDone] { firstDone = true; });
        QTRY_VERIFY(side.state().isJoining);
        test::awaitTask(side.joining->join(roomId));
        QTRY_VERIFY_WITH_TIMEOUT(firstDone, 10000);
        QVERIFY2(side.state().shouldNavigateToCall, qPrintable(side.state().toString()));
        QCOMPARE(side.learner.api.requestCount(QStringLiteral("GET"), statusPath), 1);
    }

    // A visited room stored on the device opens the call at once, signed out too: no sign-in
    // check, no name, no second join.
    void aStoredVisitedRoomResumesWithoutTheSignInCheck()
    {
        JoinSide side(QStringLiteral("tst-join-resume"));
        StandinRoomHost other(joinRoot, QStringLiteral("tst-join-resume-host"));
        const QString roomId = other.open();
        test::awaitTask(side.joining->join(roomId));
        QVERIFY(side.state().shouldNavigateToCall);
        const QString statusPath = QStringLiteral("/api/speaking/rooms/") + roomId;
        const int statusReads = side.learner.api.requestCount(QStringLiteral("GET"), statusPath);

        *side.learner.accessToken = std::nullopt; // signed out since
        side.learner.names->name.reset();
        side.joining = side.makeNotifier();
        test::awaitTask(side.joining->bootstrap(roomId.toUpper(), QStringLiteral("Demo mode")));
        QVERIFY(side.joining->bootstrapped());
        QVERIFY(side.state().shouldNavigateToCall);
        QCOMPARE(side.state().sessionId, std::optional<QString>(roomId));
        QVERIFY(!side.joining->displayNameRequest());
        QCOMPARE(side.learner.api.requestCount(QStringLiteral("GET"), statusPath), statusReads + 1); // the resume check
    }

    // Signed out, the flow stops before anything is asked of the rooms, and may run again later.
    void signedOutTheFlowWaits()
    {
        JoinSide side(QStringLiteral("tst-join-signed-out"));
        *side.learner.accessToken = std::nullopt;
        test::awaitTask(side.joining->bootstrap(QStringLiteral("0d6f0a7e-3c1b-4e8e-9f61-2a0b4c6d8e00"), "Demo mode"));
        QVERIFY(!side.joining->bootstrapped());
        QVERIFY(!side.state().isJoining && !side.state().errorMessageKey);
    }

    // Without a room the page searches a partner, exactly once, and offers the examiner once after
    // 45 s of searching; taking the offer ends the search.
    void withoutARoomOneSearchAndOneOffer()
    {
        JoinSide side(QStringLiteral("tst-join-lobby"));
        QSignalSpy offers(side.joining.get(), &SpeakingPeerJoinNotifier::sivraPromptRequested);
        test::awaitTask(side.joining->bootstrap(QString(), QStringLiteral("Demo mode")));
        test::awaitTask(side.joining->bootstrap(QString(), QStringLiteral("Demo mode")));
        QVERIFY(side.joining->lobby().state().isSearching);
        QTRY_COMPARE_WITH_TIMEOUT(side.learner.partnerSearches(), 1, 10000);

        side.clock.advance(SpeakingPeerJoinNotifier::sivraPromptDelay - std::chrono::milliseconds(1));
        QCOMPARE(offers.count(), 0);
        side.clock.advance(1);
        QCOMPARE(offers.count(), 1);
        side.clock.advance(SpeakingPeerJoinNotifier::sivraPromptDelay * 2);
        QCOMPARE(offers.count(), 1);
        QCOMPARE(side.learner.partnerSearches(), 1);

        const int cancels = test::standinSocketEvents(side.learner.api, QStringLiteral("cancel-search")).size();
        side.joining->answerSivraPrompt(QStringLiteral("trySivra"));
        QTRY_VERIFY(!side.joining->lobby().state().isSearching);
        QTRY_VERIFY(test::standinSocketEvents(side.learner.api, QStringLiteral("cancel-search")).size() > cancels);
    }

    // A link to another room while the learner hosts one: the question comes first, and the hosted
    // room with its token stays until the learner agrees; agreeing joins the linked room.
    void aLinkAsksBeforeGivingUpTheHostedRoom()
    {
        JoinSide side(QStringLiteral("tst-join-hosting"));
        const SpeakingPeerSession hosted = test::awaitTask(side.learner.sessions->createSession());
        QVERIFY(side.learner.storedHostToken(hosted.sessionId));
        StandinRoomHost other(joinRoot, QStringLiteral("tst-join-hosting-other"));
        const QString roomId = other.open();

        bool done = false;
        side.joining->bootstrap(roomId.toUpper(), QStringLiteral("Demo mode")).then([&done] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(side.joining->askingToLeaveHostedRoom(), 10000);
        QCOMPARE(side.storedHostRoom(), std::optional<QString>(hosted.sessionId));
        side.joining->answerLeaveHostedRoom(false);
        QTRY_VERIFY(done);
        QVERIFY(!side.joining->askingToLeaveHostedRoom());
        QCOMPARE(side.storedHostRoom(), std::optional<QString>(hosted.sessionId));
        QVERIFY(side.learner.storedHostToken(hosted.sessionId));
        QVERIFY(!side.state().isJoining && !side.state().shouldNavigateToCall);

        side.joining = side.makeNotifier();
        done = false;
        side.joining->bootstrap(roomId, QStringLiteral("Demo mode")).then([&done] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(side.joining->askingToLeaveHostedRoom(), 10000);
        side.joining->answerLeaveHostedRoom(true);
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY2(side.state().shouldNavigateToCall, qPrintable(side.state().toString()));
        QCOMPARE(side.state().sessionId, std::optional<QString>(roomId));
        QCOMPARE(side.storedHostRoom(), std::nullopt);
        QVERIFY(!side.learner.storedHostToken(hosted.sessionId));
    }

    // A given id that is no room id is refused without asking and without touching the hosted room.
    void aBadLinkLeavesTheHostedRoomAlone()
    {
        JoinSide side(QStringLiteral("tst-join-bad-link"));
        const SpeakingPeerSession hosted = test::awaitTask(side.learner.sessions->createSession());
        test::awaitTask(side.joining->bootstrap(QStringLiteral("abc-12"), QStringLiteral("Demo mode")));
        QVERIFY(!side.joining->askingToLeaveHostedRoom());
        QCOMPARE(side.state().errorMessageKey, std::optional<QString>(QStringLiteral("speakingPeerInvalidCode")));
        QCOMPARE(side.state().roomId, QStringLiteral("ABC-12"));
        QCOMPARE(side.storedHostRoom(), std::optional<QString>(hosted.sessionId));
        QVERIFY(side.learner.storedHostToken(hosted.sessionId));
    }

    void theInputIsNormalised_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank") << "  "
                               << "";
        QTest::newRow("room id") << " 2F0C2F55-0A4E-4F3E-9A53-1B2C3D4E5F60 "
                                 << "2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f60";
        QTest::newRow("short code") << " k7qx2m "
                                    << "K7QX2M";
    }
    void theInputIsNormalised()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(SpeakingPeerJoinNotifier::normalizeJoinInput(input), expected);
    }
};

QTEST_MAIN(TestSpeakingPeerJoin)
#include "tst_speaking_peer_join.moc"
