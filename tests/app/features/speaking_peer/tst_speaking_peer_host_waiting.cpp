// The host's waiting room against the stand-in's rooms and its real socket.io server: a new room
// opened and joined, the partner noticed by the room's event or by the status poll, refused
// creates with Retry, the room's ends (not found, shutting down, ended, expiry), the rejoin after
// "already-in-room", the examiner offer and the expiry warning on a manual clock, and a page that
// goes away keeping the room for a later resume.

#include "core/providers/secure_storage_provider.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/api/speaking_room_api_client.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/data/speaking_peer_repository_impl.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/presentation/speaking_peer_host_waiting_notifier.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"

#include "../standin_api.h"
#include "peer_call_doubles.h"
#include "room_guest_process.h"
#include "support/await_task.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The host's side: the real room services over the stand-in, and the waiting room's controller
// on a manual clock (its timers move only when the test says so).
struct HostWaitingSide {
    explicit HostWaitingSide(const QString &scope)
        : api(scope)
    {
        api.signIn();
        accessToken = api.keychain().value(vesk::OvSecureStorage::authTokenKey).value_or(QString());
        roomApi = std::make_shared<vesk::SpeakingRoomApiClient>(api.client());
        tokens = std::make_shared<vesk::SpeakingPeerHostTokenStorageImpl>(storage, &preferences);
        repository = std::make_shared<vesk::SpeakingPeerRepositoryImpl>(roomApi, tokens, &preferences);
        sessions = std::make_shared<vesk::SpeakingPeerSessionService>(repository);
        socket = std::make_shared<vesk::SpeakingRoomSocketClient>(
            std::make_unique<vesk::IoSpeakingRoomSocketTransport>(api.rootUrl()));
        hostSocket = std::make_shared<vesk::SpeakingPeerHostSocketService>(socket, tokens);
        const QString token = accessToken;
        container = std::make_unique<vesk::ProviderContainer>(
            std::vector<vesk::Override>{vesk::override(vesk::speakingPeerSocketClientProvider,
                                            std::shared_ptr<vesk::SpeakingPeerSocketClient>(socket)),
                vesk::override(vesk::speakingPeerHostSocketServiceProvider, hostSocket),
                vesk::override(vesk::speakingPeerSessionServiceProvider, sessions),
                vesk::override(vesk::speakingPeerAuthTokenResolverProvider,
                    vesk::SpeakingPeerAuthTokenResolver([token]() -> QCoro::Task<std::optional<QString>> {
                        co_return token.isEmpty() ? std::nullopt : std::optional<QString>(token);
                    })),
                vesk::override(vesk::speakingPeerDisplayNameStorageProvider,
                    std::shared_ptr<vesk::SpeakingPeerDisplayNameStorage>(names)),
                vesk::override(vesk::userFromSecureStorageProvider, std::optional<vesk::UserModel>()),
                vesk::override(vesk::ovSecureStorageProvider,
                    std::shared_ptr<vesk::OvSecureStorage>(&storage, [](vesk::OvSecureStorage *) {}))});
        // The guest-session check reads the application's credential store.
        vesk::setAppContainer(container.get());
        manualClock.setNowUtc(QDateTime::currentDateTimeUtc());
        waiting = makeNotifier();
    }
    ~HostWaitingSide()
    {
        waiting.reset();
        socket->dispose();
        vesk::setAppContainer(nullptr);
    }

    std::unique_ptr<vesk::SpeakingPeerHostWaitingNotifier> makeNotifier()
    {
        auto notifier = std::make_unique<vesk::SpeakingPeerHostWaitingNotifier>();
        notifier->setContainer(container.get());
        notifier->setClock(&manualClock);
        notifier->setTimerSource(&manualClock);
        notifier->setPageReactionsEnabled(false);
        return notifier;
    }
    void open() { vesk::test::awaitTask(waiting->resumeOrCreateSession(QStringLiteral("Demo mode"))); }
    [[nodiscard]] const vesk::SpeakingPeerHostWaitingState &state() const { return waiting->state(); }
    [[nodiscard]] QString roomId() const { return state().sessionId.value_or(QString()); }
    [[nodiscard]] QString tokenKey() const { return vesk::OvSecureStorage::speakingPeerHostTokenPrefix + roomId(); }
    QJsonValue roomControl(const QString &action, const QJsonObject &body)
    {
        return api.control(QStringLiteral("/__control/rooms/") + action, body);
    }
    // Events the stand-in's sockets sent, of one name; with a room, those naming it or sent from
    // inside it ("leave-room" names no room). The shared stand-in logs every test's sockets.
    int sentEvents(const QString &event, const QString &ofRoom = {})
    {
        vesk::HttpClient plain(vesk::HttpClientOptions{});
        vesk::RequestOptions request;
        request.path = api.rootUrl() + QStringLiteral("/__control/rooms/events?event=") + event;
        const QJsonArray events = vesk::test::awaitTask(plain.fetch(request)).data.toArray();
        return int(std::count_if(events.begin(), events.end(), [&](const QJsonValue &entry) {
            const QJsonObject logged = entry.toObject();
            return ofRoom.isEmpty() || logged.value("payload").toObject().value("roomId") == ofRoom
                || logged.value("inRoom") == ofRoom;
        }));
    }
    [[nodiscard]] bool hostIsIn() { return vesk::test::awaitTask(sessions->getRoomStatus(roomId())).hasHost; }

    vesk::test::StandinApi api;
    QString accessToken;
    vesk::test::FakePreferences preferences;
    vesk::test::FakeSecureStore keychain;
    vesk::test::FakePreferences credentialPreferences;
    vesk::OvSecureStorage storage{keychain, credentialPreferences};
    std::shared_ptr<vesk::test::FakeDisplayNames> names = std::make_shared<vesk::test::FakeDisplayNames>();
    std::shared_ptr<vesk::SpeakingRoomApiClient> roomApi;
    std::shared_ptr<vesk::SpeakingPeerHostTokenStorageImpl> tokens;
    std::shared_ptr<vesk::SpeakingPeerRepositoryImpl> repository;
    std::shared_ptr<vesk::SpeakingPeerSessionService> sessions;
    std::shared_ptr<vesk::SpeakingRoomSocketClient> socket;
    std::shared_ptr<vesk::SpeakingPeerHostSocketService> hostSocket;
    std::unique_ptr<vesk::ProviderContainer> container;
    vesk::ManualClock manualClock;
    std::unique_ptr<vesk::SpeakingPeerHostWaitingNotifier> waiting;
};

QString hostWaitingGuestScope(const vesk::test::StandinApi &api)
{
    return api.rootUrl() + QStringLiteral("/__scope/tst-peer-waiting-guest-")
        + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace

class TestSpeakingPeerHostWaiting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new room: its short code upper-cased, the invite link of its id, the socket joined as
    // host; a second start changes nothing; the partner's arrival hands over once with the
    // partner's name, and after it the 45 s offer never comes.
    void aNewRoomWaitsForThePartnersArrival()
    {
        HostWaitingSide side(QStringLiteral("tst-peer-waiting-open"));
        side.open();
        const vesk::SpeakingPeerHostWaitingState opened = side.state();
        QVERIFY2(!opened.isCreating && !opened.errorMessageKey, qPrintable(opened.toString()));
        QVERIFY(vesk::SpeakingPeerRoomId::isValid(side.roomId()));
        QCOMPARE(opened.sessionCode->size(), 6);
        QCOMPARE(*opened.sessionCode, opened.sessionCode->toUpper());
        QCOMPARE(opened.inviteLink, vesk::SpeakingPeerInviteLink::build(side.roomId()));
        QVERIFY(opened.expiresAt.has_value());
        QVERIFY(side.keychain.value(side.tokenKey()));
        QTRY_VERIFY_WITH_TIMEOUT(side.hostIsIn(), 10000);
        QVERIFY(side.state().toString().startsWith("SpeakingPeerHostWaitingState(isCreating: false, sessionId: "));

        side.open();
        QCOMPARE(side.state(), opened);

        side.waiting->notifyInviteLinkCopied();
        QCOMPARE(side.state().successMessageKey, QStringLiteral("speakingPeerInviteLinkCopied"));
        side.waiting->clearTransientMessages();
        QVERIFY(!side.state().successMessageKey);

        vesk::test::RoomGuestProcess guest(side.api.rootUrl(), hostWaitingGuestScope(side.api));
        QVERIFY(guest.waitReady());
        QSignalSpy changes(side.waiting.get(), &vesk::SpeakingPeerHostWaitingNotifier::stateChanged);
        guest.emitEvent("join-room", {{"roomId", side.roomId()}, {"displayName", "Jonas"}});
        QTRY_VERIFY_WITH_TIMEOUT(side.state().shouldNavigateToCall, 10000);
        QCOMPARE(side.state().joinedParticipantDisplayName, QStringLiteral("Jonas"));
        QVERIFY(side.state().joinedParticipantId.has_value());

        side.manualClock.advance(std::chrono::seconds(60));
        QVERIFY(!side.state().showSivraPrompt);
        side.waiting->clearNavigationIntent();
        QVERIFY(!side.state().shouldNavigateToCall);
    }

    // Without the room's event the 2 s status poll notices the partner, once, and leaves the
    // partner's id and name unknown.
    void thePollNoticesASilentArrival()
    {
        HostWaitingSide side(QStringLiteral("tst-peer-waiting-poll"));
        side.open();
        QTRY_VERIFY_WITH_TIMEOUT(side.hostIsIn(), 10000);
        side.roomControl("silence", {{"roomId", side.roomId()}, {"event", "guest-joined"}});
        vesk::test::RoomGuestProcess guest(side.api.rootUrl(), hostWaitingGuestScope(side.api));
        QVERIFY(guest.waitReady());
        guest.emitEvent("join-room", {{"roomId", side.roomId()}, {"displayName", "Jonas"}});
        QTRY_VERIFY_WITH_TIMEOUT(vesk::test::awaitTask(side.sessions->getRoomStatus(side.roomId())).hasGuest, 10000);
        QVERIFY(!side.state().shouldNavigateToCall);

        int turnedToCall = 0;
        QObject::connect(side.waiting.get(), &vesk::SpeakingPeerHostWaitingNotifier::stateChanged, side.waiting.get(),
            [&, was = false]() mutable {
                if (side.state().shouldNavigateToCall && !was)
                    ++turnedToCall;
                was = side.state().shouldNavigateToCall;
            });
        for (int tick = 0; tick < 3; ++tick) {
            side.manualClock.advance(vesk::SpeakingPeerHostWaitingNotifier::guestPollInterval);
            QTest::qWait(300);
        }
        QTRY_VERIFY_WITH_TIMEOUT(side.state().shouldNavigateToCall, 10000);
        QCOMPARE(turnedToCall, 1);
        QVERIFY(!side.state().joinedParticipantId);
        QVERIFY(!side.state().joinedParticipantDisplayName);
    }

    // A status request still open makes the next tick skip instead of sending a second one.
    void aSlowStatusRequestIsNotDoubled()
    {
        HostWaitingSide side(QStringLiteral("tst-peer-waiting-slow"));
        side.open();
        QTRY_VERIFY_WITH_TIMEOUT(side.hostIsIn(), 10000);
        const QString path = QStringLiteral("/api/speaking/rooms/") + side.roomId();
        const int before = side.api.requestCount("GET", path);
        side.api.script({{"method", "GET"}, {"path", path}, {"status", 200}, {"delayMs", 3000}, {"times", 1},
            {"body",
                QJsonObject{{"status", "waiting"}, {"hasHost", true}, {"hasGuest", false},
                    {"expiresAt", side.state().expiresAt->toString(Qt::ISODateWithMs)}}}});
        side.manualClock.advance(vesk::SpeakingPeerHostWaitingNotifier::guestPollInterval);
        QTRY_COMPARE_WITH_TIMEOUT(side.api.requestCount("GET", path), before + 1, 10000);
        side.manualClock.advance(vesk::SpeakingPeerHostWaitingNotifier::guestPollInterval);
        side.manualClock.advance(vesk::SpeakingPeerHostWaitingNotifier::guestPollInterval);
        QTest::qWait(500);
        QCOMPARE(side.api.requestCount("GET", path), before + 1);
        // Once answered, the poll asks again: ticks go on until it does (those while the slow
        // request is still open are skipped), however long the answer takes to come.
        QVERIFY(vesk::test::waitFor(
            [&] {
                side.manualClock.advance(vesk::SpeakingPeerHostWaitingNotifier::guestPollInterval);
                return side.api.requestCount("GET", path) >= before + 2;
            },
            15000));
    }

    void aRefusedCreateShowsItsKey_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        QTest::newRow("too many rooms") << 429 << QStringLiteral("speakingPeerRoomRateLimited");
        QTest::newRow("server error") << 500 << QStringLiteral("errorGeneric");
    }
    // The key stays with no room shown; Retry opens the room.
    void aRefusedCreateShowsItsKey()
    {
        QFETCH(int, status);
        QFETCH(QString, key);
        HostWaitingSide side(QStringLiteral("tst-peer-waiting-refused"));
        side.api.script({{"method", "POST"}, {"path", "/api/speaking/rooms"}, {"status", status}, {"times", 1}});
        side.open();
        QCOMPARE(side.state().errorMessageKey, key);
        QVERIFY(!side.state().isCreating);
        QVERIFY(!side.state().sessionCode);
        side.open();
        QVERIFY2(side.state().sessionCode && !side.state().errorMessageKey, qPrintable(side.state().toString()));
    }

    void theRoomsEndTakesTheHostBack_data()
    {
        QTest::addColumn<QString>("serverEvent");
        QTest::addColumn<bool>("pastExpiry"); // the device's clock past the room's expiry
        QTest::addColumn<QString>("key");
        QTest::newRow("not found") << QStringLiteral("room-not-found") << false
                                   << QStringLiteral("speakingPeerRoomNotFound");
        QTest::newRow("shutting down") << QStringLiteral("server-shutting-down") << false
                                       << QStringLiteral("speakingPeerServerShuttingDown");
        QTest::newRow("expired") << QString() << true << QStringLiteral("speakingPeerSessionExpired");
        QTest::newRow("ended") << QStringLiteral("room-ended") << false << QStringLiteral("speakingPeerSessionEnded");
        QTest::newRow("ended at its expiry, before the expiry watch's tick")
            << QStringLiteral("room-ended") << true << QStringLiteral("speakingPeerSessionExpired");
    }
    // The room is left on the server and on the device (its token too), the room's fields go and
    // the way back to the hub is asked for.
    void theRoomsEndTakesTheHostBack()
    {
        QFETCH(QString, serverEvent);
        QFETCH(bool, pastExpiry);
        QFETCH(QString, key);
        HostWaitingSide side(QStringLiteral("tst-peer-waiting-end"));
        side.open();
        QTRY_VERIFY_WITH_TIMEOUT(side.hostIsIn(), 10000);
        const QString roomId = side.roomId();
        const QString tokenKey = side.tokenKey();
        const int leavesBefore = side.sentEvents(QStringLiteral("leave-room"));
        if (pastExpiry)
            side.manualClock.setNowUtc(side.state().expiresAt->addSecs(1));
        if (serverEvent.isEmpty()) {
            side.manualClock.advance(vesk::SpeakingPeerHostWaitingNotifier::expiryTickInterval);
        } else {
            side.roomControl(
                "emit", {{"roomId", roomId}, {"to", "host"}, {"event", serverEvent}, {"payload", QJsonObject()}});
        }
        QTRY_VERIFY_WITH_TIMEOUT(side.state().shouldNavigateToEntry, 10000);
        QCOMPARE(side.state().errorMessageKey, key);
        QVERIFY(!side.state().sessionId && !side.state().sessionCode && !side.state().inviteLink);
        QVERIFY(!side.repository->readPersistedActiveHostSession());
        QVERIFY(!side.keychain.value(tokenKey));
        QTRY_VERIFY_WITH_TIMEOUT(side.sentEvents(QStringLiteral("leave-room")) > leavesBefore, 10000);
    }

    // "already-in-room": the notice, one leave and one join again, and no loop.
    void alreadyInRoomRejoinsOnce()
    {
        HostWaitingSide side(QStringLiteral("tst-peer-waiting-again"));
        // The host's socket still sits in another room of the learner's (not the stored one).
        const vesk::SpeakingRoomCreateResponse other = vesk::test::awaitTask(side.roomApi->createRoom());
        vesk::test::awaitTask(side.tokens->save(other.roomId, other.hostToken));
        vesk::test::awaitTask(
            side.hostSocket->connectAndJoinAsHost(QStringLiteral("Ana Beck"), other.roomId, side.accessToken));
        QTRY_VERIFY_WITH_TIMEOUT(vesk::test::awaitTask(side.sessions->getRoomStatus(other.roomId)).hasHost, 10000);
        const int leavesBefore = side.sentEvents(QStringLiteral("leave-room"), other.roomId);
        QList<bool> refreshing;
        QObject::connect(side.waiting.get(), &vesk::SpeakingPeerHostWaitingNotifier::stateChanged, side.waiting.get(),
            [&] { refreshing.append(side.state().isRefreshingConnection); });
        QList<QString> notices;
        QObject::connect(side.waiting.get(), &vesk::SpeakingPeerHostWaitingNotifier::stateChanged, side.waiting.get(),
            [&, previous = std::optional<QString>()]() mutable {
                const std::optional<QString> key = side.state().infoMessageKey;
                if (key && key != previous)
                    notices.append(*key);
                previous = key;
            });

        side.open();
        const QString roomId = side.roomId();
        QTRY_COMPARE_WITH_TIMEOUT(notices, QList<QString>{QStringLiteral("speakingPeerAlreadyInRoom")}, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(side.sentEvents(QStringLiteral("join-room"), roomId), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(side.hostIsIn(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!side.state().isRefreshingConnection, 10000);
        QVERIFY(refreshing.contains(true));
        QTest::qWait(500);
        QCOMPARE(side.sentEvents(QStringLiteral("leave-room"), other.roomId), leavesBefore + 1);
        QCOMPARE(side.sentEvents(QStringLiteral("join-room"), roomId), 2);
        QVERIFY2(
            !side.state().errorMessageKey && !side.state().shouldNavigateToEntry, qPrintable(side.state().toString()));

        // The same event once more: the notice again (the keys were cleared), no second rejoin.
        side.waiting->clearTransientMessages();
        side.roomControl(
            "emit", {{"roomId", roomId}, {"to", "host"}, {"event", "already-in-room"}, {"payload", QJsonObject()}});
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 2, 10000);
        QTest::qWait(500);
        QCOMPARE(side.sentEvents(QStringLiteral("leave-room"), other.roomId), leavesBefore + 1);
        QCOMPARE(side.sentEvents(QStringLiteral("join-room"), roomId), 2);
    }

    // After 45 s alone the offer comes once; any answer ends it for the room.
    void theExaminerIsOfferedOnce()
    {
        HostWaitingSide side(QStringLiteral("tst-peer-waiting-offer"));
        side.open();
        QSignalSpy offered(side.waiting.get(), &vesk::SpeakingPeerHostWaitingNotifier::stateChanged);
        side.manualClock.advance(vesk::SpeakingPeerHostWaitingNotifier::sivraPromptDelay - std::chrono::seconds(1));
        QVERIFY(!side.state().showSivraPrompt);
        side.manualClock.advance(std::chrono::seconds(1));
        QVERIFY(side.state().showSivraPrompt);
        side.waiting->dismissSivraPrompt();
        QVERIFY(!side.state().showSivraPrompt);
        QVERIFY(side.state().sivraPromptDismissed);
        side.manualClock.advance(std::chrono::minutes(2));
        QVERIFY(!side.state().showSivraPrompt);
    }

    // Dismissed before the 45 s: no offer at all.
    void anEarlyAnswerPreventsTheOffer()
    {
        HostWaitingSide side(QStringLiteral("tst-peer-waiting-early"));
        side.open();
        side.waiting->dismissSivraPrompt();
        side.manualClock.advance(std::chrono::minutes(1));
        QVERIFY(!side.state().showSivraPrompt);
    }

    // The warning from the last 300 s inclusive, off again when a check says otherwise.
    void theExpiryWarningFollowsTheChecks()
    {
        HostWaitingSide side(QStringLiteral("tst-peer-waiting-warning"));
        side.open();
        const QDateTime expiresAt = *side.state().expiresAt;
        QVERIFY(!side.state().showExpiryWarning);
        side.manualClock.setNowUtc(expiresAt.addSecs(-330));
        side.manualClock.advance(vesk::SpeakingPeerHostWaitingNotifier::expiryTickInterval);
        QVERIFY(side.state().showExpiryWarning);
        side.manualClock.setNowUtc(expiresAt.addSecs(-301).addMSecs(-30000));
        side.manualClock.advance(vesk::SpeakingPeerHostWaitingNotifier::expiryTickInterval);
        QVERIFY(!side.state().showExpiryWarning);
    }

    // A page that goes away keeps the room: the next one resumes it by its id, without a new room.
    void aClosedPageKeepsTheRoomForTheNext()
    {
        HostWaitingSide side(QStringLiteral("tst-peer-waiting-resume"));
        side.open();
        const QString roomId = side.roomId();
        const QString code = *side.state().sessionCode;
        QVERIFY(code != roomId);
        side.waiting = side.makeNotifier();
        QVERIFY(side.repository->readPersistedActiveHostSession());
        const int creates = side.api.requestCount("POST", "/api/speaking/rooms");
        side.open();
        QCOMPARE(side.roomId(), roomId);
        QCOMPARE(side.state().sessionCode, roomId);
        QCOMPARE(side.api.requestCount("POST", "/api/speaking/rooms"), creates);
        QVERIFY(!side.state().shouldNavigateToCall);
    }

    // Leaving gives the room up on the server and on the device; the state itself stays.
    void leavingGivesTheRoomUp()
    {
        HostWaitingSide side(QStringLiteral("tst-peer-waiting-leave"));
        side.open();
        QTRY_VERIFY_WITH_TIMEOUT(side.hostIsIn(), 10000);
        const QString tokenKey = side.tokenKey();
        const QString roomId = side.roomId();
        const int leavesBefore = side.sentEvents(QStringLiteral("leave-room"), roomId);
        vesk::test::awaitTask(side.waiting->leaveWaitingSession());
        QVERIFY(!side.repository->readPersistedActiveHostSession());
        QVERIFY(!side.keychain.value(tokenKey));
        QVERIFY(side.state().sessionId.has_value());
        QTRY_COMPARE_WITH_TIMEOUT(side.sentEvents(QStringLiteral("leave-room"), roomId), leavesBefore + 1, 10000);
    }
};

QTEST_MAIN(TestSpeakingPeerHostWaiting)
#include "tst_speaking_peer_host_waiting.moc"
