// The random-partner search against a stand-in of the test's own (its lobby pairs any two
// learners of the server) and its real socket.io server, with the stand-in's scripted learner as
// the other side: a match as host (its token stored, and gone after the logout wipe) and as guest,
// the two-minute time-out and the examiner offer on a manual clock, the server's "lobby-full", a
// search whose socket the server disconnects, the name the search goes under, a typed room id,
// and withdrawing a queued search.

#include "core/plugins/plugin_access.h"
#include "core/providers/secure_storage_provider.h"
#include "core/storage/app_session_local_storage.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/api/speaking_room_api_client.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/data/speaking_peer_repository_impl.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/presentation/speaking_peer_lobby_notifier.h"
#include "features/speaking_peer/services/speaking_peer_lobby_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"
#include "main/app_features.h"

#include "app/core/network/api_fixture.h"
#include "app/core/realtime/standin_process.h"
#include "lobby_scope.h"
#include "peer_call_doubles.h"
#include "room_guest_process.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vesk;
using vesk::test::awaitTask;
using vesk::test::countOf;

namespace {

// The learner's side: the app's room services over the test's server, signed in under a scope of
// their own, the credential store and preferences of the installed fake plugins, and the lobby's
// controller on a manual clock.
struct LobbySide {
    explicit LobbySide(test::StandinProcess &server, std::optional<UserModel> user = std::nullopt)
        : root(server.url().toString())
        , scope(test::signInLobbyScope(root, QStringLiteral("lobby-app")))
    {
        setPluginRegistry(&plugins);
        keychain().setValue(OvSecureStorage::authTokenKey, scope.accessToken);
        api = std::make_unique<ApiHttpClient>(ApiHttpClient::defaultOptions(scope.base), *storage, sessionEnd);
        roomApi = std::make_shared<SpeakingRoomApiClient>(api->client());
        tokens = std::make_shared<SpeakingPeerHostTokenStorageImpl>(*storage, &preferences());
        repository = std::make_shared<SpeakingPeerRepositoryImpl>(roomApi, tokens, &preferences());
        sessions = std::make_shared<SpeakingPeerSessionService>(repository);
        socket = std::make_shared<SpeakingRoomSocketClient>(std::make_unique<IoSpeakingRoomSocketTransport>(root));
        accessToken = scope.accessToken;
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            override(speakingPeerSocketClientProvider, std::shared_ptr<SpeakingPeerSocketClient>(socket)),
            override(speakingPeerLobbyServiceProvider, std::make_shared<SpeakingPeerLobbyService>(socket)),
            override(speakingPeerSessionServiceProvider, sessions),
            override(speakingPeerHostTokenStorageProvider, std::shared_ptr<SpeakingPeerHostTokenStorage>(tokens)),
            override(speakingPeerAuthTokenResolverProvider,
                SpeakingPeerAuthTokenResolver([this]() -> QCoro::Task<std::optional<QString>> {
                    co_return accessToken.isEmpty() ? std::nullopt : std::optional<QString>(accessToken);
                })),
            override(speakingPeerDisplayNameStorageProvider, std::shared_ptr<SpeakingPeerDisplayNameStorage>(names)),
            override(userFromSecureStorageProvider, user), override(ovSecureStorageProvider, storage),
            override(speakingPeerTimersProvider, static_cast<TimerSource *>(&clock))});
        // The logout wipe reads the application's credential store.
        setAppContainer(container.get());
        lobby = makeNotifier();
    }
    ~LobbySide()
    {
        lobby.reset();
        socket->dispose();
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    std::unique_ptr<SpeakingPeerLobbyNotifier> makeNotifier()
    {
        auto notifier = std::make_unique<SpeakingPeerLobbyNotifier>();
        notifier->setContainer(container.get());
        notifier->setPageReactionsEnabled(false);
        return notifier;
    }
    void search() { awaitTask(lobby->startSearch(QStringLiteral("Demo mode"))); }
    [[nodiscard]] const SpeakingPeerLobbyState &state() const { return lobby->state(); }
    [[nodiscard]] test::FakeSecureStore &keychain() { return plugins.fakeSecureStore(); }
    [[nodiscard]] test::FakePreferences &preferences() { return plugins.fakePreferences(); }

    test::FakePluginRegistry plugins;
    QString root;
    test::LobbyScope scope;
    QString accessToken;
    test::FakePreferences credentialPreferences;
    std::shared_ptr<OvSecureStorage> storage
        = std::make_shared<OvSecureStorage>(plugins.fakeSecureStore(), credentialPreferences);
    std::shared_ptr<test::RecordingSessionEnd> sessionEnd = std::make_shared<test::RecordingSessionEnd>(*storage);
    std::unique_ptr<ApiHttpClient> api;
    std::shared_ptr<SpeakingRoomApiClient> roomApi;
    std::shared_ptr<SpeakingPeerHostTokenStorageImpl> tokens;
    std::shared_ptr<SpeakingPeerRepositoryImpl> repository;
    std::shared_ptr<SpeakingPeerSessionService> sessions;
    std::shared_ptr<SpeakingRoomSocketClient> socket;
    std::shared_ptr<test::FakeDisplayNames> names = std::make_shared<test::FakeDisplayNames>();
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<SpeakingPeerLobbyNotifier> lobby;
};

// A room another learner creates over REST: {roomId, hostToken, shortCode, expiresAt}.
QJsonObject createRoomAs(const test::LobbyScope &scope)
{
    HttpClientOptions options;
    options.baseUrl = scope.base;
    options.headers = {{"Authorization", "Bearer " + scope.accessToken.toUtf8()}, {"Accept", "application/json"}};
    HttpClient client(options);
    return awaitTask(client.post(QStringLiteral("/api/speaking/rooms?level=B1"), QJsonObject())).data.toObject();
}

// The other learner: the stand-in's scripted participant in a scope of its own.
std::unique_ptr<test::RoomGuestProcess> otherLearner(const test::StandinProcess &server)
{
    const QString root = server.url().toString();
    return std::make_unique<test::RoomGuestProcess>(
        root, root + QStringLiteral("/__scope/lobby-other-") + QUuid::createUuid().toString(QUuid::Id128).left(10));
}

} // namespace

class TestSpeakingPeerLobby : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_server;

    [[nodiscard]] QStringList sent() { return test::sentRoomEvents(*m_server); }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<test::StandinProcess>(QMap<QString, QString>{});
        QVERIFY2(m_server->port() > 0, "the stand-in did not start");
    }
    void init() { QVERIFY2(test::resetRooms(*m_server), "a room socket of an earlier case stayed open"); }
    void cleanupTestCase() { m_server.reset(); }

    void aMatchJoinsTheRoom_data()
    {
        QTest::addColumn<bool>("appWaitsFirst");
        QTest::newRow("the app waits first: it hosts") << true;
        QTest::newRow("the other waits first: the app is the guest") << false;
    }
    // The one who waited hosts: the host's token is stored (and listed, so the logout wipe takes
    // it), the room is joined with it or without, and the call is asked for once with the partner.
    void aMatchJoinsTheRoom()
    {
        QFETCH(bool, appWaitsFirst);
        LobbySide side(*m_server);
        const auto other = otherLearner(*m_server);
        QVERIFY(other->waitReady());
        if (appWaitsFirst) {
            side.search();
            QVERIFY2(side.state().isSearching && !side.state().hasError(), qPrintable(side.state().toString()));
            QTRY_VERIFY_WITH_TIMEOUT(
                sent().contains("find-partner {\"displayName\":\"Ana Beck\",\"level\":\"B1\"}"), 10000);
            other->emitEvent("find-partner", {{"displayName", "Jonas"}, {"level", "B1"}});
        } else {
            other->emitEvent("find-partner", {{"displayName", "Jonas"}, {"level", "B1"}});
            QVERIFY(other->nextEvent("waiting"));
            side.search();
        }
        int navigations = 0;
        QObject::connect(
            side.lobby.get(), &SpeakingPeerLobbyNotifier::stateChanged, side.lobby.get(), [&, was = false]() mutable {
                if (side.state().shouldNavigateToCall && !was)
                    ++navigations;
                was = side.state().shouldNavigateToCall;
            });
        QTRY_VERIFY_WITH_TIMEOUT(side.state().shouldNavigateToCall, 10000);
        const SpeakingPeerLobbyState matched = side.state();
        QVERIFY2(!matched.isSearching && !matched.hasError(), qPrintable(matched.toString()));
        const QString roomId = matched.matchedRoomIdText();
        QVERIFY(SpeakingPeerRoomId::isValid(roomId));
        QCOMPARE(matched.partnerDisplayName, std::optional<QString>(QStringLiteral("Jonas")));
        QCOMPARE(matched.matchedIsHost, appWaitsFirst);
        QCOMPARE(navigations, 1);

        const QString tokenKey = OvSecureStorage::speakingPeerHostTokenPrefix + roomId;
        const QString join = appWaitsFirst
            ? QStringLiteral("join-room {\"displayName\":\"Ana Beck\",\"hostToken\":\"[redacted]\",\"roomId\":\"%1\"}")
            : QStringLiteral("join-room {\"displayName\":\"Ana Beck\",\"roomId\":\"%1\"}");
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), join.arg(roomId)), 1, 10000);
        QCOMPARE(side.keychain().contains(tokenKey), appWaitsFirst);
        QCOMPARE(side.tokens->listedRooms(), appWaitsFirst ? QStringList{roomId} : QStringList());
        if (appWaitsFirst) {
            // The token is the room's own: the server let the app in as its host.
            QTRY_VERIFY_WITH_TIMEOUT(awaitTask(side.sessions->getRoomStatus(roomId)).hasHost, 10000);
        } else {
            // The other learner hosts and offers before the app's call page exists: the offer is
            // kept for the call that watches the room's signalling next.
            const auto found = other->nextEvent("partner-found");
            QVERIFY(found);
            auto seen = side.socket->watchSession(roomId);
            int offers = 0;
            QObject::connect(
                seen.get(), &SpeakingPeerSessionWatch::eventReceived, [&](const SpeakingPeerSocketEvent &e) {
                    offers += std::holds_alternative<SpeakingPeerOfferReceivedEvent>(e) ? 1 : 0;
                });
            // The tool prints the token as "[redacted]" and joins with the real one for it.
            QCOMPARE(found->toObject().value("hostToken").toString(), QStringLiteral("[redacted]"));
            other->emitEvent("join-room",
                {{"roomId", roomId}, {"displayName", "Jonas"}, {"hostToken", QStringLiteral("[redacted]")}});
            other->emitEvent(
                "offer", {{"roomId", roomId}, {"offer", QJsonObject{{"type", "offer"}, {"sdp", "early"}}}});
            QTRY_COMPARE_WITH_TIMEOUT(offers, 1, 10000);
            const auto call = side.container->read(speakingPeerSignalingServiceProvider)->watchSignaling(roomId);
            const QList<SpeakingPeerSocketEvent> held = call->takeHeldEvents();
            QCOMPARE(held.size(), 1);
            QCOMPARE(std::get<SpeakingPeerOfferReceivedEvent>(held.first()).description.sdp, QStringLiteral("early"));
        }

        // The intent is one-shot; the logout wipe takes the token of the matched room.
        side.lobby->clearNavigationIntent();
        QVERIFY(!side.state().shouldNavigateToCall && !side.state().matchedRoomId);
        AppSessionLocalStorage wipe(appFeatures()->wipeSteps(), &side.preferences());
        awaitTask(wipe.clearAll());
        QVERIFY(!side.keychain().contains(tokenKey));
        QVERIFY(side.tokens->listedRooms().isEmpty());
    }

    // The network drops the learner's socket while the search waits in the server's queue, which
    // forgets it with the socket: the socket that comes back searches again (and does not go back
    // into a room it joined before the search), and the other learner finds the learner.
    void aSearchSurvivesADroppedConnection()
    {
        LobbySide side(*m_server);
        awaitTask(side.socket->connect(side.accessToken));
        awaitTask(side.socket->joinRoom(
            QStringLiteral("5b1d0c8e-4f7a-4c2b-9e3d-7a6b5c4d3e2f"), QStringLiteral("Ana Beck"), std::nullopt));
        side.search();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 1, 10000);
        const auto searchers = [this] {
            QStringList sockets;
            for (const QJsonValue &entry :
                m_server->request("GET", QStringLiteral("/__control/rooms/events?event=find-partner")).toArray())
                sockets << entry.toObject().value(QStringLiteral("socketId")).toString();
            return sockets;
        };
        const QString first = searchers().constFirst();
        QCOMPARE(m_server->request("POST", QStringLiteral("/__control/rooms/drop"), QJsonObject{{"socketId", first}})
                     .toObject(),
            (QJsonObject{{"dropped", 1}}));
        QTRY_COMPARE_WITH_TIMEOUT(searchers().size(), 2, 15000);
        QVERIFY(searchers().at(1) != first);
        QCOMPARE(countOf(sent(), "join-room"), 1);
        QVERIFY(side.state().isSearching);

        const auto other = otherLearner(*m_server);
        QVERIFY(other->waitReady());
        other->emitEvent("find-partner", {{"displayName", "Jonas"}, {"level", "B1"}});
        QTRY_VERIFY_WITH_TIMEOUT(side.state().shouldNavigateToCall, 10000);
        QCOMPARE(side.state().partnerDisplayName, std::optional<QString>(QStringLiteral("Jonas")));
        QVERIFY(side.state().matchedIsHost);
    }

    // The server disconnects the learner's socket from the namespace while the search waits in its
    // queue: nothing comes back by itself, so the search ends at once with its text (the manual
    // clock never reaches the two minutes), and searching again goes out on a new socket.
    void aSearchTheServerDisconnectsEndsAtOnce()
    {
        LobbySide side(*m_server);
        side.search();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 1, 10000);
        QVERIFY(side.state().isSearching);
        const auto open = [this] {
            return m_server->request("GET", QStringLiteral("/__control/sockets?namespace=/speaking-room"))
                .toArray()
                .size();
        };
        QCOMPARE(open(), 1);
        m_server->request("POST", QStringLiteral("/__control/sockets/drop"),
            QJsonObject{{"namespace", "/speaking-room"}, {"mode", "namespace"}});
        QTRY_COMPARE_WITH_TIMEOUT(
            side.state().errorMessageKey, std::optional<QString>("speakingPeerLobbyConnectionFailed"), 10000);
        QVERIFY(!side.state().isSearching);
        QCOMPARE(open(), 0);
        // No longer queued: the time-out withdraws nothing.
        side.clock.advance(SpeakingPeerLobbyNotifier::searchTimeout);
        QTest::qWait(200);
        QCOMPARE(side.state().errorMessageKey, std::optional<QString>("speakingPeerLobbyConnectionFailed"));

        side.search();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 2, 10000);
        QVERIFY2(side.state().isSearching && !side.state().hasError(), qPrintable(side.state().toString()));
        QCOMPARE(open(), 1);
    }

    void signingOutClosesTheRoomSocket_data()
    {
        QTest::addColumn<bool>("searching");
        QTest::addColumn<QString>("goodbye");
        QTest::newRow("in a room") << false << "leave-room";
        QTest::newRow("searching") << true << "cancel-search";
    }
    // The learner's session ends: the room is left (or the search withdrawn) and the socket of
    // the old token closed; it never comes back by itself to rejoin with the host token.
    void signingOutClosesTheRoomSocket()
    {
        QFETCH(bool, searching);
        QFETCH(QString, goodbye);
        LobbySide side(*m_server);
        if (searching) {
            side.search();
            QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 1, 10000);
        } else {
            const test::LobbyScope hostScope = test::signInLobbyScope(side.root, QStringLiteral("lobby-signout"));
            awaitTask(side.socket->connect(hostScope.accessToken));
            const QJsonObject room = createRoomAs(hostScope);
            awaitTask(side.socket->joinRoom(
                room.value("roomId").toString(), QStringLiteral("Ana Beck"), room.value("hostToken").toString()));
            QTRY_VERIFY_WITH_TIMEOUT(
                awaitTask(side.sessions->getRoomStatus(room.value("roomId").toString())).hasHost, 10000);
        }
        const auto open = [this] {
            return m_server->request("GET", QStringLiteral("/__control/sockets?namespace=/speaking-room"))
                .toArray()
                .size();
        };
        QCOMPARE(open(), 1);
        for (const auto &action : appFeatures()->sessionChangeActions())
            action();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), goodbye + " {}"), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(open(), 0, 10000);
        // Well past the client's reconnection delay: nothing came back.
        QTest::qWait(2500);
        QCOMPARE(open(), 0);
        QCOMPARE(countOf(sent(), "join-room"), searching ? 0 : 1);
    }

    // Nobody within two minutes: the server hears "cancel-search", the search ends with its key,
    // and searching again starts afresh.
    void noPartnerWithinTwoMinutes()
    {
        LobbySide side(*m_server);
        side.search();
        QVERIFY(side.state().isSearching);
        side.clock.advance(SpeakingPeerLobbyNotifier::searchTimeout - std::chrono::seconds(1));
        QTest::qWait(200);
        QVERIFY(side.state().isSearching);
        QCOMPARE(countOf(sent(), "cancel-search"), 0);
        side.clock.advance(std::chrono::seconds(1));
        QTRY_COMPARE_WITH_TIMEOUT(
            side.state().errorMessageKey, std::optional<QString>("speakingPeerLobbySearchExpired"), 10000);
        QVERIFY(!side.state().isSearching);
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "cancel-search {}"), 1, 10000);

        side.search();
        QVERIFY2(side.state().isSearching && !side.state().hasError(), qPrintable(side.state().toString()));
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 2, 10000);
        // The first search's time-out is gone with it.
        side.clock.advance(std::chrono::seconds(119));
        QTest::qWait(200);
        QVERIFY(side.state().isSearching);
    }

    // After 45 s of searching the examiner is offered once; taking it withdraws the search.
    void theExaminerIsOfferedOnce()
    {
        LobbySide side(*m_server);
        QSignalSpy offers(side.lobby.get(), &SpeakingPeerLobbyNotifier::sivraPromptRequested);
        QSignalSpy chosen(side.lobby.get(), &SpeakingPeerLobbyNotifier::sivraChosen);
        side.lobby->start(QStringLiteral("Demo mode"));
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 1, 10000);
        side.clock.advance(SpeakingPeerLobbyNotifier::sivraPromptDelay - std::chrono::seconds(1));
        QCOMPARE(offers.size(), 0);
        side.clock.advance(std::chrono::seconds(1));
        QCOMPARE(offers.size(), 1);
        side.clock.advance(std::chrono::seconds(60));
        QCOMPARE(offers.size(), 1);

        side.lobby->chooseSivra();
        QTRY_COMPARE_WITH_TIMEOUT(chosen.size(), 1, 10000);
        QVERIFY(!side.state().isSearching && !side.state().hasError());
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "cancel-search {}"), 1, 10000);
    }

    // A search that ended before 45 s is not followed by the offer.
    void noOfferAfterTheSearchEnded()
    {
        LobbySide side(*m_server);
        QSignalSpy offers(side.lobby.get(), &SpeakingPeerLobbyNotifier::sivraPromptRequested);
        side.lobby->start(QStringLiteral("Demo mode"));
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 1, 10000);
        awaitTask(side.lobby->cancelSearch());
        side.clock.advance(std::chrono::minutes(1));
        QCOMPARE(offers.size(), 0);
    }

    // A full lobby ends the search with its key; once there is room, searching again works.
    void aFullLobbyEndsTheSearch()
    {
        LobbySide side(*m_server);
        m_server->request("POST", QStringLiteral("/__control/rooms/lobby"), QJsonObject{{"cap", 0}});
        side.search();
        QTRY_COMPARE_WITH_TIMEOUT(side.state().errorMessageKey, std::optional<QString>("speakingPeerLobbyFull"), 10000);
        QVERIFY(!side.state().isSearching);
        // No longer queued: the time-out does nothing.
        side.clock.advance(SpeakingPeerLobbyNotifier::searchTimeout);
        QTest::qWait(200);
        QCOMPARE(side.state().errorMessageKey, std::optional<QString>("speakingPeerLobbyFull"));
        QCOMPARE(countOf(sent(), "cancel-search"), 0);

        m_server->request("POST", QStringLiteral("/__control/rooms/lobby"), QJsonObject{{"cap", 100}});
        side.search();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 2, 10000);
        QTest::qWait(300);
        QVERIFY2(side.state().isSearching && !side.state().hasError(), qPrintable(side.state().toString()));
    }

    void theSearchsName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("account"); // first name of the signed-in learner; empty: none
        QTest::addColumn<QString>("sentName"); // empty: nothing sent
        QTest::addColumn<QString>("key");
        QTest::newRow("the stored name") << "Ana Beck"
                                         << "Mira"
                                         << "Ana Beck" << QString();
        QTest::newRow("a stored name with a digit: the account's") << "Ana2"
                                                                   << "Mira"
                                                                   << "Mira Hoffmann" << QString();
        QTest::newRow("an account name with a digit") << "Ana2"
                                                      << "Mira2"
                                                      << ""
                                                      << "speakingPeerLobbyDisplayNameNoDigits";
        QTest::newRow("no name at all: the fallback") << ""
                                                      << ""
                                                      << "Demo mode" << QString();
    }
    // The stored name when the lobby takes it, else the account's, else the fallback label; a
    // name the lobby refuses ends the search with the rule's key before anything is sent.
    void theSearchsName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, account);
        QFETCH(QString, sentName);
        QFETCH(QString, key);
        std::optional<UserModel> user;
        if (!account.isEmpty()) {
            user = UserModel{};
            user->id = QStringLiteral("learner-1");
            user->email = QStringLiteral("mira.hoffmann@example.com");
            user->firstName = account;
            user->lastName = QStringLiteral("Hoffmann");
        }
        LobbySide side(*m_server, user);
        side.names->name = stored.isEmpty() ? std::nullopt : std::optional<QString>(stored);
        side.search();
        if (key.isEmpty()) {
            const QString expected
                = QStringLiteral("find-partner {\"displayName\":\"%1\",\"level\":\"B1\"}").arg(sentName);
            QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), expected), 1, 10000);
            QVERIFY(side.state().isSearching);
        } else {
            QCOMPARE(side.state().errorMessageKey, std::optional<QString>(key));
            QVERIFY(!side.state().isSearching);
            QTest::qWait(300);
            QCOMPARE(countOf(sent(), "find-partner"), 0);
        }
    }

    // Signed out: nothing is sent and the search ends with the sign-in key.
    void signedOutSearchesNothing()
    {
        LobbySide side(*m_server);
        side.accessToken.clear();
        side.search();
        QCOMPARE(side.state().errorMessageKey, std::optional<QString>("speakingPeerAuthRequired"));
        QVERIFY(!side.state().isSearching);
        QTest::qWait(300);
        // Only the search is looked for: what the previous test's sockets sent as they closed may
        // still arrive after the log was emptied.
        QCOMPARE(countOf(sent(), "find-partner"), 0);
    }

    void aTypedRoomId_data()
    {
        QTest::addColumn<QString>("typed"); // "<room>": the other learner's open room, upper-cased
        QTest::addColumn<QString>("key"); // empty: joined
        QTest::newRow("nothing") << "   "
                                 << "speakingPeerCodeRequired";
        QTest::newRow("neither a room id nor a code") << "ABC-12"
                                                      << "speakingPeerInvalidCode";
        QTest::newRow("a code of no room") << "ZZZ999"
                                           << "speakingPeerRoomNotFound";
        QTest::newRow("no such room") << "5b1d0c8e-4f7a-4c2b-9e3d-7a6b5c4d3e2f"
                                      << "speakingPeerRoomNotFound";
        QTest::newRow("the other's room") << "<room>" << QString();
        QTest::newRow("the other's room by its code, in lower case") << "<code>" << QString();
        QTest::newRow("the other's invitation link pasted whole") << "<link>" << QString();
        QTest::newRow("an invitation link without a room id") << "http://127.0.0.1/speaking-peer/join?roomId=ABC123"
                                                              << "speakingPeerInvalidCode";
    }
    // The field's text: refused before anything is asked, refused by the server (a code is looked
    // up), or joined as guest, which withdraws the search and opens the call.
    void aTypedRoomId()
    {
        QFETCH(QString, typed);
        QFETCH(QString, key);
        LobbySide side(*m_server);
        std::unique_ptr<test::RoomGuestProcess> other;
        QString roomId;
        if (typed.startsWith(QLatin1Char('<'))) {
            // The other learner hosts a room of theirs.
            const test::LobbyScope hostScope = test::signInLobbyScope(side.root, QStringLiteral("lobby-host"));
            const QJsonObject room = createRoomAs(hostScope);
            roomId = room.value("roomId").toString();
            other = std::make_unique<test::RoomGuestProcess>(side.root, hostScope.base);
            QVERIFY(other->waitReady());
            other->emitEvent("join-room",
                {{"roomId", roomId}, {"displayName", "Jonas"}, {"hostToken", room.value("hostToken").toString()}});
            QTRY_VERIFY_WITH_TIMEOUT(awaitTask(side.sessions->getRoomStatus(roomId)).hasHost, 10000);
            if (typed == QLatin1String("<code>"))
                typed = QStringLiteral(" ") + room.value("shortCode").toString().toLower() + QStringLiteral("  ");
            else if (typed == QLatin1String("<link>"))
                typed = SpeakingPeerInviteLink::build(roomId.toUpper(), side.root) + QStringLiteral(" ");
            else
                typed = QStringLiteral("  ") + roomId.toUpper() + QStringLiteral(" ");
        }
        side.search();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 1, 10000);
        awaitTask(side.lobby->joinWithCode(typed));
        if (key.isEmpty()) {
            QVERIFY2(
                side.state().shouldNavigateToCall && !side.state().hasError(), qPrintable(side.state().toString()));
            QCOMPARE(side.state().matchedRoomId, std::optional<QString>(roomId));
            QVERIFY(!side.state().matchedIsHost);
            QCOMPARE(side.repository->readPersistedActiveGuestSession()->sessionId, roomId);
            QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "cancel-search {}"), 1, 10000);
            // Joined: further searches are refused until the search is cancelled.
            side.search();
            QCOMPARE(countOf(sent(), "find-partner"), 1);
        } else {
            QCOMPARE(side.state().errorMessageKey, std::optional<QString>(key));
            QVERIFY(!side.state().shouldNavigateToCall);
        }
    }

    // A search withdrawn while it still starts (the socket connecting) never enters the queue: a
    // learner who left at once is matched with nobody.
    void aSearchWithdrawnWhileStartingNeverQueues()
    {
        LobbySide side(*m_server);
        side.lobby->search(QStringLiteral("Demo mode"));
        awaitTask(side.lobby->cancelSearch());
        QVERIFY(!side.state().isSearching);
        // The connection comes up; a request would follow it at once.
        QTRY_VERIFY_WITH_TIMEOUT(
            !m_server->request("GET", QStringLiteral("/__control/sockets?namespace=/speaking-room"))
                 .toArray()
                 .isEmpty(),
            10000);
        QTest::qWait(test::scaledMs(500));
        QCOMPARE(countOf(sent(), "find-partner"), 0);
        QVERIFY(!side.state().isSearching);
        QVERIFY(!side.state().hasError());
    }

    // A page that goes away while its search is queued withdraws it; one whose search ended
    // sends nothing more.
    void goingAwayWithdrawsAQueuedSearch()
    {
        LobbySide side(*m_server);
        side.search();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 1, 10000);
        side.lobby.reset();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "cancel-search {}"), 1, 10000);

        side.lobby = side.makeNotifier();
        side.search();
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "find-partner"), 2, 10000);
        awaitTask(side.lobby->cancelSearch());
        QTRY_COMPARE_WITH_TIMEOUT(countOf(sent(), "cancel-search {}"), 2, 10000);
        side.lobby.reset();
        QTest::qWait(300);
        QCOMPARE(countOf(sent(), "cancel-search {}"), 2);
    }
};

QTEST_MAIN(TestSpeakingPeerLobby)
#include "tst_speaking_peer_lobby.moc"
