// Peer rooms against the stand-in: the room REST interface (models, mapped statuses, the ICE
// fallback), then the app's services as host or guest with the stand-in's scripted participant
// on the other side of a room: presence, offer, answer and ICE, topics; the call's controller
// following the room's events; the stand-in's logs never hold a token; and a stand-in restarted
// under a live socket (a server of the test's own).

#include "core/network/transport/http_client.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/api/speaking_room_api_client.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/data/speaking_peer_repository_impl.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/presentation/speaking_peer_call_notifier.h"
#include "features/speaking_peer/services/speaking_peer_call_media_service.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_ice_servers_service.h"
#include "features/speaking_peer/services/speaking_peer_lobby_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"
#include "shared/utils/json_errors.h"

#include "../standin_api.h"
#include "app/core/realtime/standin_process.h"
#include "peer_call_doubles.h"
#include "room_guest_process.h"
#include "support/await_task.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/fake_webrtc.h"
#include "support/machine_time.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

using Event = SpeakingPeerSocketEvent;

// Every event a handle hears, in order.
class Heard {
public:
    // The connection has the watch as its context, so it ends with the watch. The lambda keeps
    // `this`, so the object must stay where it was made and is not to be copied or moved.
    explicit Heard(SpeakingPeerSessionWatch *watch)
    {
        QObject::connect(watch, &SpeakingPeerSessionWatch::eventReceived, watch,
            [this](const Event &event) { events.append(event); });
    }

    // The first event of type T not taken yet, waiting at most `timeoutMs`.
    template <typename T> std::optional<T> next(int timeoutMs = 10000)
    {
        // The search is by type, not by arrival: the oldest event of type T is taken out and
        // events of other types stay in the list, in order. A test may therefore ask for an answer
        // and then a candidate whichever came first. One event satisfies one call, so asking twice
        // for the same type needs two events. When the time runs out the result is an empty
        // optional.
        std::optional<T> found;
        (void)test::waitFor(
            [&] {
                for (qsizetype i = 0; i < events.size(); ++i) {
                    if (const T *event = std::get_if<T>(&events.at(i))) {
                        // Copied out before the removal, because `event` points into the list
                        // element that removeAt destroys.
                        found = *event;
                        events.removeAt(i);
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }

    QList<Event> events;
};

QString failureKey(const std::function<void()> &call)
{
    try {
        call();
    } catch (const SpeakingPeerException &error) {
        return error.key();
    } catch (const json::JsonError &error) {
        return QStringLiteral("json: ") + error.detail();
    } catch (const HttpClientError &error) {
        return QStringLiteral("http %1").arg(error.response() ? error.response()->statusCode : 0);
    }
    return QStringLiteral("<none>");
}

// The app's side of a room: its REST client, stores, socket client and services.
struct AppSide {
    // The sign-in has to come first: the access token is read from the API helper's keychain right
    // after it, and would be empty otherwise. The rest is built from the bottom up, each service
    // taking the stores or the client made just before it.
    explicit AppSide(const QString &scope)
        : api(scope)
    {
        api.signIn();
        accessToken = api.keychain().value(OvSecureStorage::authTokenKey).value_or(QString());
        roomApi = std::make_shared<SpeakingRoomApiClient>(api.client());
        tokens = std::make_shared<SpeakingPeerHostTokenStorageImpl>(storage, &preferences);
        repository = std::make_shared<SpeakingPeerRepositoryImpl>(roomApi, tokens, &preferences);
        sessions = std::make_shared<SpeakingPeerSessionService>(repository);
        socket = std::make_shared<SpeakingRoomSocketClient>(
            std::make_unique<IoSpeakingRoomSocketTransport>(api.rootUrl()));
        hostSocket = std::make_shared<SpeakingPeerHostSocketService>(socket, tokens);
    }

    test::StandinApi api;
    QString accessToken;
    test::FakePreferences preferences;
    // A second secure store, apart from the one inside `api`: the access token of the sign-in is
    // read from `api.keychain()`, while the rooms' host tokens are kept here through `storage`.
    // Tests that look for a host token must look in this one.
    test::FakeSecureStore keychain;
    test::FakePreferences credentialPreferences;
    // Declared after the two fakes it is built from, since members are constructed in the order of
    // their declaration.
    OvSecureStorage storage{keychain, credentialPreferences};
    std::shared_ptr<SpeakingRoomApiClient> roomApi;
    std::shared_ptr<SpeakingPeerHostTokenStorageImpl> tokens;
    std::shared_ptr<SpeakingPeerRepositoryImpl> repository;
    std::shared_ptr<SpeakingPeerSessionService> sessions;
    // The one room socket of this side. The host service and a CallSide's signaling and media all
    // get this same client, so what a test watches on it is what they cause. The tests dispose of
    // it at their end.
    std::shared_ptr<SpeakingRoomSocketClient> socket;
    std::shared_ptr<SpeakingPeerHostSocketService> hostSocket;
};

// A new scope at each call, from the first 12 of the 32 hex digits of a random UUID, so that
// guests of different cases or runs do not share one.
QString guestScope(const test::StandinApi &api)
{
    return api.rootUrl() + QStringLiteral("/__scope/tst-peer-guest-")
        + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// One plain request to an absolute URL, with no base address and no sign-in. The client is local,
// which is enough because awaitTask gives back the reply before the function returns.
QJsonValue control(const QString &url, const QByteArray &method = "GET")
{
    HttpClient client(HttpClientOptions{});
    RequestOptions request;
    request.method = method;
    request.path = url;
    return awaitTask(client.fetch(request)).data;
}

// A room made by the scripted participant's sign-in under `scope`: {roomId, hostToken, ...}.
QJsonObject participantsRoom(const QString &scope)
{
    // Two steps by hand, without the app's own REST client: the sign-in gives an access token, and
    // the room is then created with it as the bearer. The reply is returned unread. Its
    // `hostToken` is what lets the participant join the room as host later, so the app side of the
    // test is left with the part of the guest.
    HttpClient plain(HttpClientOptions{.baseUrl = scope, .headers = {{"Content-Type", "application/json"}}});
    const QString creatorToken
        = awaitTask(plain.post("/api/auth/login",
                        QJsonObject{{"email", "mira.hoffmann@example.com"}, {"password", "Lernen-B1-2024"}}))
              .data.toObject()
              .value("accessToken")
              .toString();
    RequestOptions create;
    create.method = "POST";
    create.path = "/api/speaking/rooms";
    create.query.addQueryItem("level", "B1");
    create.setHeader("Authorization", "Bearer " + creatorToken.toUtf8());
    return awaitTask(plain.fetch(create)).data.toObject();
}

// The call's controller of an app side, its media on the scripted engine and the rest real.
struct CallSide {
    // Members are made in the order they are declared: engine, client, token, signaling, media,
    // container, call. So the overrides can take services that already exist, and the container
    // hands the controller the very objects the test holds. The access token is copied into the
    // resolver, which then no longer depends on `app`.
    explicit CallSide(AppSide &app)
        : token([accessToken = app.accessToken]() -> QCoro::Task<std::optional<QString>> {
            co_return std::optional<QString>(accessToken);
        })
        , signaling(std::make_shared<SpeakingPeerSignalingService>(app.socket))
        , media(std::make_shared<SpeakingPeerCallMediaService>(client, signaling, app.socket, token,
              []() -> QCoro::Task<QList<QVariantMap>> { co_return QList<QVariantMap>{}; }))
        , container({override(speakingPeerSocketClientProvider, std::shared_ptr<SpeakingPeerSocketClient>(app.socket)),
              override(speakingPeerWebRtcClientProvider, std::shared_ptr<SpeakingPeerWebRtcClient>(client)),
              override(speakingPeerSignalingServiceProvider, signaling),
              override(speakingPeerCallMediaServiceProvider, media),
              override(speakingPeerHostSocketServiceProvider, app.hostSocket),
              override(speakingPeerSessionServiceProvider, app.sessions),
              override(speakingPeerAuthTokenResolverProvider, token),
              override(speakingPeerDisplayNameStorageProvider,
                  std::shared_ptr<SpeakingPeerDisplayNameStorage>(std::make_shared<test::FakeDisplayNames>())),
              override(userFromSecureStorageProvider, std::optional<UserModel>())})
    {
        call->setContainer(&container);
        call->setPageReactionsEnabled(false);
    }

    std::shared_ptr<test::FakeWebRtc> engine = std::make_shared<test::FakeWebRtc>();
    std::shared_ptr<test::ScriptedClient> client = std::make_shared<test::ScriptedClient>(*engine);
    SpeakingPeerAuthTokenResolver token;
    std::shared_ptr<SpeakingPeerSignalingService> signaling;
    std::shared_ptr<SpeakingPeerCallMediaService> media;
    // Declared before `call`, which is given its address: the controller is destroyed first and
    // the container outlives it.
    ProviderContainer container;
    std::unique_ptr<SpeakingPeerCallNotifier> call = std::make_unique<SpeakingPeerCallNotifier>();
};

} // namespace

class TestSpeakingPeerRooms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRoomInterface()
    {
        AppSide app(QStringLiteral("tst-peer-rest"));
        SpeakingRoomApiClient &rooms = *app.roomApi;
        const SpeakingRoomCreateResponse created = awaitTask(rooms.createRoom());
        QVERIFY(!created.hostToken.isEmpty());
        QVERIFY(created.shortCode.has_value());
        QVERIFY(created.expiresAt > QDateTime::currentDateTimeUtc());
        // Checked before any other call, while the creation is still the last request logged. The
        // level is added by the client: createRoom was given none.
        QCOMPARE(app.api.requests().last().toObject().value("query").toObject(), (QJsonObject{{"level", "B1"}}));

        const SpeakingRoomStatusResponse status = awaitTask(rooms.getRoomStatus(created.roomId));
        // Creating a room over REST puts nobody in it: it is waiting and both flags are false
        // until a socket joins. The expiry must be the same instant in both answers.
        QCOMPARE(status,
            (SpeakingRoomStatusResponse{
                created.roomId, SpeakingRoomLifecycleStatus::waiting, false, false, created.expiresAt}));
        QCOMPARE(awaitTask(rooms.getRoomByCode(*created.shortCode)).roomId, created.roomId);
        // A well-formed id that belongs to no room and, below, a code that belongs to none: both
        // ways of looking a room up end in the same key.
        QCOMPARE(failureKey(
                     [&] { (void)awaitTask(rooms.getRoomStatus(QUuid::createUuid().toString(QUuid::WithoutBraces))); }),
            QStringLiteral("speakingPeerRoomNotFound"));
        QCOMPARE(failureKey([&] { (void)awaitTask(rooms.getRoomByCode(QStringLiteral("NOPE99"))); }),
            QStringLiteral("speakingPeerRoomNotFound"));

        // 429 on any call; 404 on create is not a missing room.
        app.api.script({{"path", "/api/speaking/rooms"}, {"status", 429}, {"times", 1}});
        QCOMPARE(
            failureKey([&] { (void)awaitTask(rooms.createRoom()); }), QStringLiteral("speakingPeerRoomRateLimited"));
        app.api.script({{"path", "/api/speaking/rooms/:id"}, {"status", 429}, {"times", 1}});
        QCOMPARE(failureKey([&] { (void)awaitTask(rooms.getRoomStatus(created.roomId)); }),
            QStringLiteral("speakingPeerRoomRateLimited"));
        app.api.script({{"path", "/api/speaking/rooms"}, {"status", 404}, {"times", 1}});
        QCOMPARE(failureKey([&] { (void)awaitTask(rooms.createRoom()); }), QStringLiteral("http 404"));

        // Answers that do not read as the model.
        app.api.script({{"path", "/api/speaking/rooms/:id"}, {"status", 200}, {"times", 1},
            {"body", QJsonObject{{"status", "waiting"}, {"expiresAt", 1767225600000.0}}}});
        // A number is not taken as a date, although the JSON itself is sound. The message shows
        // the value in plain digits, without a fraction or an exponent.
        QCOMPARE(failureKey([&] { (void)awaitTask(rooms.getRoomStatus(created.roomId)); }),
            QStringLiteral("json: Invalid expiresAt: 1767225600000"));
        app.api.script({{"path", "/api/speaking/rooms/:id"}, {"status", 200}, {"times", 1},
            {"body", QJsonObject{{"status", "closed"}, {"expiresAt", "2026-03-01T10:00:00Z"}}}});
        // The expiry is valid this time, so the unknown status is the only thing that can fail.
        // Only the end of the message is compared, the part that lists the accepted values.
        QVERIFY(failureKey([&] {
            (void)awaitTask(rooms.getRoomStatus(created.roomId));
        }).endsWith(QStringLiteral("supported values: waiting, active")));
        app.api.script(
            {{"path", "/api/speaking/rooms/:id"}, {"status", 200}, {"times", 1}, {"body", QJsonArray{1, 2}}});
        // A list in place of the object has to come out as a JSON error too. The detail is left
        // open here.
        QVERIFY(failureKey([&] { (void)awaitTask(rooms.getRoomStatus(created.roomId)); }).startsWith("json: "));
    }

    void iceServersFallBackToPublicStun()
    {
        AppSide app(QStringLiteral("tst-peer-ice"));
        SpeakingPeerIceServersService ice(app.roomApi);
        QCOMPARE(awaitTask(ice.resolveIceServers()), QList<SpeakingPeerIceServer>());
        app.api.script({{"path", "/api/speaking/rooms/ice-servers"}, {"status", 200}, {"times", 1},
            {"body",
                QJsonObject{{"iceServers",
                                QJsonArray{QJsonObject{
                                    {"urls", "turn:t.example:3478"}, {"username", "u"}, {"credential", QJsonValue()}}}},
                    {"ttlSeconds", 3600.9}}}});
        // The null credential is dropped from the entry instead of being kept as an empty value,
        // while `urls` and `username` stay as sent. The fractional `ttlSeconds` of 3600.9 does not
        // spoil the answer either: had it been refused, the public servers below would have come
        // back.
        QCOMPARE(awaitTask(ice.resolveIceServers()),
            (QList<SpeakingPeerIceServer>{{{"urls", "turn:t.example:3478"}, {"username", "u"}}}));
        // The list expected in both cases below, compared with its order. A failed request (503)
        // and a good answer with no servers in it lead to the same result, and neither reaches the
        // caller as an exception.
        const QList<SpeakingPeerIceServer> fallback{{{"urls", "stun:stun.l.google.com:19302"}},
            {{"urls", "stun:stun1.l.google.com:19302"}}, {{"urls", "stun:stun2.l.google.com:19302"}}};
        app.api.script({{"path", "/api/speaking/rooms/ice-servers"}, {"status", 503}, {"times", 1}});
        QCOMPARE(awaitTask(ice.resolveIceServers()), fallback);
        app.api.script({{"path", "/api/speaking/rooms/ice-servers"}, {"status", 200}, {"times", 1},
            {"body", QJsonObject{{"iceServers", QJsonArray()}}}});
        QCOMPARE(awaitTask(ice.resolveIceServers()), fallback);
    }

    // The app hosts; the scripted participant is the guest.
    void hostingARoom()
    {
        AppSide app(QStringLiteral("tst-peer-host"));
        const SpeakingPeerSession session = awaitTask(app.sessions->createSession());
        const QString roomId = session.sessionId;
        // Creating the session stored the host token under the prefix and the room's id. The test
        // keeps a copy because the end of the case searches the logs for it. It must not be empty
        // there: a search for an empty string succeeds in every text.
        const QString hostToken
            = app.keychain.value(OvSecureStorage::speakingPeerHostTokenPrefix + roomId).value_or("");
        QVERIFY(!hostToken.isEmpty());
        QVERIFY(app.repository->readPersistedActiveHostSession().has_value());

        // The watch and its listener are in place before the socket connects, so no event of the
        // room can arrive unheard.
        const auto watch = app.socket->watchSession(roomId);
        Heard host(watch.get());
        awaitTask(app.hostSocket->connectAndJoinAsHost(QStringLiteral("Mira"), roomId, app.accessToken));
        // The join carried the host token: the room now has its host.
        QTRY_VERIFY_WITH_TIMEOUT(awaitTask(app.sessions->getRoomStatus(roomId)).hasHost, 10000);
        // The log is shared with other tests, so the join is looked up by its room id. The field
        // `hostToken` is there but reads "[redacted]": the token was sent, and the log hides its
        // value.
        const QJsonArray events = control(app.api.rootUrl() + "/__control/rooms/events?event=join-room").toArray();
        const auto join = std::find_if(events.begin(), events.end(), [&](const QJsonValue &entry) {
            return entry.toObject().value("payload").toObject().value("roomId") == roomId;
        });
        QVERIFY(join != events.end());
        QCOMPARE(join->toObject().value("payload").toObject().value("hostToken"), QJsonValue("[redacted]"));

        test::RoomGuestProcess guest(app.api.rootUrl(), guestScope(app.api));
        QVERIFY(guest.waitReady());
        guest.emitEvent("join-room", {{"roomId", roomId}, {"displayName", "  Jonas "}});
        const auto joined = host.next<SpeakingPeerParticipantJoinedEvent>();
        QVERIFY(joined);
        // The guest sent its name with spaces around it, "  Jonas ", and the host hears "Jonas".
        QCOMPARE(joined->displayName, QStringLiteral("Jonas"));
        const SpeakingPeerRoomStatus status = awaitTask(app.sessions->getRoomStatus(roomId));
        QCOMPARE(status.status, SpeakingPeerSessionStatus::connected);
        QVERIFY(status.hasGuest);

        awaitTask(app.socket->emitOffer({"offer", "v=0 host"}, roomId));
        const auto offer = guest.nextEvent("offer");
        QVERIFY(offer);
        // The whole payload is compared: the guest gets the type and the text of the offer and
        // nothing else, so the room id the host sent along is not passed on.
        QCOMPARE(offer->toObject(), (QJsonObject{{"offer", QJsonObject{{"type", "offer"}, {"sdp", "v=0 host"}}}}));
        guest.emitEvent(
            "answer", {{"roomId", roomId}, {"answer", QJsonObject{{"type", "answer"}, {"sdp", "v=0 guest"}}}});
        guest.emitEvent("ice-candidate",
            {{"roomId", roomId},
                {"candidate",
                    QJsonObject{{"candidate", "candidate:1 1 udp 1 10.0.0.2 5000 typ host"}, {"sdpMid", "0"},
                        {"sdpMLineIndex", 0}}}});
        // The answer and the candidate were sent back to back. Each is picked by its type, so the
        // case does not depend on which is heard first.
        const auto answer = host.next<SpeakingPeerAnswerReceivedEvent>();
        QVERIFY(answer);
        QCOMPARE(answer->description, (SpeakingPeerWebRtcDescription{"answer", "v=0 guest"}));
        const auto candidate = host.next<SpeakingPeerIceCandidateReceivedEvent>();
        QVERIFY(candidate);
        QCOMPARE(candidate->candidate,
            (SpeakingPeerIceCandidate{"candidate:1 1 udp 1 10.0.0.2 5000 typ host", QStringLiteral("0"), 0}));

        awaitTask(app.socket->emitShuffleTopic(roomId));
        const auto topic = host.next<SpeakingPeerTopicChangedEvent>();
        QVERIFY(topic);
        QVERIFY(!topic->topic.title.isEmpty());
        const auto guestTopic = guest.nextEvent("topic-changed");
        QVERIFY(guestTopic);
        // Both sides must name the same title: one topic is drawn for the room, not one for each
        // side.
        QCOMPARE(guestTopic->toObject().value("topic").toObject().value("title").toString(), topic->topic.title);

        guest.emitEvent("leave-room", {});
        QVERIFY(host.next<SpeakingPeerPartnerLeftEvent>());
        awaitTask(app.socket->leaveRoom());

        // Nothing the stand-in keeps or prints names a token.
        QStringList logs{
            QString::fromUtf8(QJsonDocument(control(app.api.rootUrl() + "/__control/rooms/events").toArray()).toJson()),
            QString::fromUtf8(QJsonDocument(app.api.requests()).toJson())};
        const QString fixtureDir = QFileInfo(qEnvironmentVariable("VESK_STANDIN_INFO")).absolutePath();
        for (const char *name : {"standin.out", "standin.err"}) {
            QFile file(fixtureDir + "/" + name);
            if (file.open(QIODevice::ReadOnly))
                logs << QString::fromUtf8(file.readAll());
        }
        for (const QString &log : logs) {
            QVERIFY(!log.contains(hostToken));
            QVERIFY(!log.contains(app.accessToken));
        }
        app.socket->dispose();
    }

    // The call's controller as host over the real room socket (the media on the scripted engine):
    // the guest's arrival takes the offer, the partner's stream asks for one topic that both hear,
    // the guest's departure makes the host wait, its return restarts the media with a new offer,
    // and leaving tells the server and forgets the room with its host token.
    void aHostsCallFollowsTheRoom()
    {
        AppSide app(QStringLiteral("tst-peer-call-host"));
        const QString roomId = awaitTask(app.sessions->createSession()).sessionId;
        const QString tokenKey = OvSecureStorage::speakingPeerHostTokenPrefix + roomId;
        QVERIFY(app.keychain.value(tokenKey));

        CallSide side(app);
        SpeakingPeerCallNotifier &call = *side.call;
        const auto &client = side.client;
        // Events of the stand-in's log naming this room or sent from inside it ("leave-room" names
        // none); the shared stand-in logs every test's sockets.
        const auto logged = [&](const QString &event) {
            const QJsonArray events = control(app.api.rootUrl() + "/__control/rooms/events?event=" + event).toArray();
            // A join or a shuffle is matched by the room in its payload, a leave by the room its
            // socket was in when it was sent. The result is a running total for the room,
            // whichever side sent the event.
            return int(std::count_if(events.begin(), events.end(), [&](const QJsonValue &entry) {
                const QJsonObject logged = entry.toObject();
                return logged.value("payload").toObject().value("roomId") == roomId || logged.value("inRoom") == roomId;
            }));
        };

        test::RoomGuestProcess guest(app.api.rootUrl(), guestScope(app.api));
        QVERIFY(guest.waitReady());
        awaitTask(
            call.configure(QStringLiteral("Demo mode"), std::nullopt, SpeakingPeerSignalingRole::host, roomId, roomId));
        QVERIFY(call.state().isLocalStreamReady);
        // The room's expiry is asked for in the background: on a busy machine it comes later.
        QTRY_VERIFY_WITH_TIMEOUT(call.state().expiresAt.has_value(), 10000);
        guest.emitEvent("join-room", {{"roomId", roomId}, {"displayName", "Jonas"}});
        // The host's offer is repeated until the guest is in.
        QVERIFY(guest.nextEvent("offer", 15000));

        // The scripted engine receives no real media, so the test shows the partner's stream by
        // hand. That takes the controller on to ask for a topic.
        client->showRemote(test::fakeStream(QStringLiteral("jonas"), 1, 1));
        QVERIFY(guest.nextEvent("topic-changed"));
        // The guest and the host hear the topic on separate sockets, with no fixed order between
        // them, so the host's side is waited for as well. The count after it is exactly 1: the
        // stream's arrival must not ask twice.
        QTRY_VERIFY_WITH_TIMEOUT(call.hasTopic(), 10000);
        QCOMPARE(logged(QStringLiteral("shuffle-topic")), 1);

        guest.emitEvent("leave-room", {});
        QTRY_VERIFY_WITH_TIMEOUT(call.state().isWaitingForGuestReconnect, 10000);
        QVERIFY(!call.state().isRemoteStreamReady);
        guest.emitEvent("join-room", {{"roomId", roomId}, {"displayName", "Jonas"}});
        QTRY_VERIFY_WITH_TIMEOUT(!call.state().isWaitingForGuestReconnect, 10000);
        QVERIFY(guest.nextEvent("offer", 15000));

        // The guest's own leave is already in the log under this room. The host's is therefore
        // checked as one more than before, not as a fixed number.
        const int leavesBefore = logged(QStringLiteral("leave-room"));
        awaitTask(call.leaveSession());
        QVERIFY(call.state().shouldNavigateToEntry);
        QTRY_COMPARE_WITH_TIMEOUT(logged(QStringLiteral("leave-room")), leavesBefore + 1, 10000);
        QVERIFY(guest.nextEvent("room-ended"));
        // Leaving undoes what createSession stored: the remembered host session and the host token
        // under its key. Were either left, the app would still hold a room that has ended.
        QVERIFY(!app.repository->readPersistedActiveHostSession());
        QVERIFY(!app.keychain.value(tokenKey));
        app.socket->dispose();
    }

    // The call's controller as guest: the media service joins, the host's offer is answered, and
    // the host's leaving ends the call once.
    void aGuestsCallFollowsTheRoom()
    {
        AppSide app(QStringLiteral("tst-peer-call-guest"));
        const QString scope = guestScope(app.api);
        const QJsonObject room = participantsRoom(scope);
        const QString roomId = room.value("roomId").toString();
        // The host's socket uses the scope in which the room was made, so the participant who
        // created the room is also the one who hosts it.
        test::RoomGuestProcess host(app.api.rootUrl(), scope);
        QVERIFY(host.waitReady());
        const QJsonObject hostJoin{
            {"roomId", roomId}, {"displayName", "Jonas"}, {"hostToken", room.value("hostToken")}};
        host.emitEvent("join-room", hostJoin);
        // The host has to be in before the app joins: joinSession refuses a room without its host
        // with speakingPeerHostNotPresent, as joiningARoom shows.
        QTRY_VERIFY_WITH_TIMEOUT(awaitTask(app.sessions->getRoomStatus(roomId)).hasHost, 10000);
        (void)awaitTask(app.sessions->joinSession(roomId));

        CallSide side(app);
        SpeakingPeerCallNotifier &call = *side.call;
        QSignalSpy changes(&call, &SpeakingPeerCallNotifier::stateChanged);
        awaitTask(call.configure(
            QStringLiteral("Demo mode"), std::nullopt, SpeakingPeerSignalingRole::guest, roomId, roomId));
        QVERIFY(host.nextEvent("guest-joined"));
        QVERIFY(call.state().isLocalStreamReady);
        host.emitEvent("offer", {{"roomId", roomId}, {"offer", QJsonObject{{"type", "offer"}, {"sdp", "v=0 host"}}}});
        QVERIFY(host.nextEvent("answer"));

        host.emitEvent("leave-room", {});
        QTRY_VERIFY_WITH_TIMEOUT(call.state().shouldNavigateToEntry, 10000);
        QCOMPARE(call.state().feedbackMessageKey, QStringLiteral("speakingPeerSessionEnded"));
        // Ended once: nothing changes after it.
        const int settled = int(changes.count());
        // The count is taken once the call has ended, and the pause gives a second ending time to
        // show itself. One more state change in those 300 ms fails the comparison.
        QTest::qWait(300);
        QCOMPARE(int(changes.count()), settled);
        app.socket->dispose();
    }

    // The scripted participant hosts; the app joins as guest and hears its offer.
    void joiningARoom()
    {
        AppSide app(QStringLiteral("tst-peer-guest-app"));
        const QString scope = guestScope(app.api);
        // The room is the scripted participant's: made with a sign-in of its scope.
        const QJsonObject room = participantsRoom(scope);
        const QString roomId = room.value("roomId").toString();

        test::RoomGuestProcess other(app.api.rootUrl(), scope);
        QVERIFY(other.waitReady());
        // Before its host is in, the room cannot be joined.
        QCOMPARE(failureKey([&] { (void)awaitTask(app.sessions->joinSession(roomId)); }),
            QStringLiteral("speakingPeerHostNotPresent"));
        other.emitEvent(
            "join-room", {{"roomId", roomId}, {"displayName", "Jonas"}, {"hostToken", room.value("hostToken")}});
        QTRY_VERIFY_WITH_TIMEOUT(awaitTask(app.sessions->getRoomStatus(roomId)).hasHost, 10000);

        // The id is given as a user might paste it, with a leading space and in capitals. The
        // session carries the room's own spelling, so " 2F0C..." would become "2f0c...".
        const SpeakingPeerSession joined = awaitTask(app.sessions->joinSession(QStringLiteral(" ") + roomId.toUpper()));
        QCOMPARE(joined.sessionId, roomId);
        QVERIFY(app.repository->readPersistedActiveGuestSession().has_value());
        const auto watch = app.socket->watchSession(roomId);
        Heard guest(watch.get());
        awaitTask(app.socket->connect(app.accessToken));
        // No host token goes with this join, which makes the app the guest. The room's host then
        // hears guest-joined with the app's name.
        awaitTask(app.socket->joinRoom(roomId, QStringLiteral("Mira"), std::nullopt));
        const auto joinedEvent = other.nextEvent("guest-joined");
        QVERIFY(joinedEvent);
        QCOMPARE(joinedEvent->toObject().value("displayName"), QJsonValue("Mira"));
        other.emitEvent("offer", {{"roomId", roomId}, {"offer", QJsonObject{{"type", "offer"}, {"sdp", "v=0 other"}}}});
        const auto offer = guest.next<SpeakingPeerOfferReceivedEvent>();
        QVERIFY(offer);
        QCOMPARE(offer->description, (SpeakingPeerWebRtcDescription{"offer", "v=0 other"}));
        // The guest's role is enforced by the server: its offer reaches nobody.
        awaitTask(app.socket->emitOffer({"offer", "v=0 guest"}, roomId));
        QVERIFY(!other.heard("offer"));
        app.socket->dispose();
    }

    // The lobby's three messages, and one socket per token. A server of the test's own: the
    // shared one's lobby would pair learners of tests running side by side.
    void theLobbyAndTheSocketsOfATransport()
    {
        test::StandinProcess server({});
        QVERIFY(server.port() > 0);
        const QString root = server.url().toString();
        const QString firstToken = server.signIn();
        auto socket = std::make_shared<SpeakingRoomSocketClient>(std::make_unique<IoSpeakingRoomSocketTransport>(root));
        SpeakingPeerLobbyService lobby(socket);
        // Asks the server for its open room sockets, so the checks below count what the server
        // sees and not what the client believes.
        const auto sockets
            = [&server] { return server.request("GET", "/__control/sockets?namespace=/speaking-room").toArray(); };

        // The same token reuses the connected socket; plain http sends no X-Requested-With.
        awaitTask(socket->connect(firstToken));
        awaitTask(socket->connect(firstToken));
        QCOMPARE(sockets().size(), 1);
        // The id is kept because the count cannot tell a kept socket from a replaced one: it is 1
        // before and 1 after. The replacement below is waited for, as the server may see the old
        // socket close a little later.
        const QString firstId = sockets().at(0).toObject().value("id").toString();
        QCOMPARE(sockets().at(0).toObject().value("requestedWith"), QJsonValue(QJsonValue::Null));
        // Another token replaces it.
        awaitTask(socket->connect(server.signIn()));
        QTRY_VERIFY_WITH_TIMEOUT(sockets().size() == 1 && sockets().at(0).toObject().value("id") != firstId, 10000);

        const auto watch = socket->watchSession(QStringLiteral("__lobby__"));
        Heard heard(watch.get());
        try {
            // The name is refused by an exception, and the error carries the same key as its
            // message and as its message key. Without the QFAIL, a name that was let through would
            // pass unnoticed.
            awaitTask(lobby.findPartner(QStringLiteral("Mira2")));
            QFAIL("a name with a digit went to the lobby");
        } catch (const SpeakingPeerStateError &error) {
            QCOMPARE(error.message(), QStringLiteral("speakingPeerLobbyDisplayNameNoDigits"));
            QCOMPARE(error.messageKey(), QStringLiteral("speakingPeerLobbyDisplayNameNoDigits"));
        }
        awaitTask(lobby.findPartner(QStringLiteral("  Mira ")));
        const auto waiting = heard.next<SpeakingPeerLobbyWaitingEvent>();
        QVERIFY(waiting);
        // Positions in the queue count from 1, so the first to wait is at 1 and not at 0.
        QCOMPARE(waiting->queuePosition, std::optional<int>(1));

        test::RoomGuestProcess other(root, root + QStringLiteral("/__scope/lobby-partner"));
        QVERIFY(other.waitReady());
        other.emitEvent("find-partner", {{"displayName", "Jonas"}, {"level", "B1"}});
        // The app waited first: it hosts the matched room.
        const auto found = heard.next<SpeakingPeerLobbyPartnerFoundEvent>();
        QVERIFY(found);
        // Each side hears the other's name, "Jonas" here and "Mira" there, and both get the same
        // room id. The host token in the app's event is what makes it the host.
        QCOMPARE(found->partnerDisplayName, std::optional<QString>(QStringLiteral("Jonas")));
        QVERIFY(found->hostToken.has_value());
        const auto otherFound = other.nextEvent("partner-found");
        QVERIFY(otherFound);
        QCOMPARE(otherFound->toObject().value("displayName"), QJsonValue("Mira"));
        QCOMPARE(otherFound->toObject().value("roomId").toString(), found->roomId);

        awaitTask(lobby.reportPartner(found->roomId));
        QVERIFY(heard.next<SpeakingPeerLobbyPartnerReportedEvent>());
        // The app passed only the room id: the reason "inappropriate" is filled in on the way.
        QCOMPARE(server.request("GET", "/__control/rooms/reports").toArray(),
            (QJsonArray{QJsonObject{{"roomId", found->roomId}, {"reason", "inappropriate"}}}));
        awaitTask(lobby.cancelSearch());
        QVERIFY(heard.next<SpeakingPeerLobbySearchCancelledEvent>());
        const QJsonArray events = server.request("GET", "/__control/rooms/events").toArray();
        QStringList sent;
        // Each event becomes one line, its name followed by its payload as compact JSON.
        // QJsonObject keeps its keys sorted, so `displayName` stands before `level` in the text
        // however the payload was put together. The line also shows that "  Mira " was sent as
        // "Mira".
        for (const QJsonValue &event : events)
            sent << event.toObject().value("event").toString() + " "
                    + QString::fromUtf8(
                        QJsonDocument(event.toObject().value("payload").toObject()).toJson(QJsonDocument::Compact));
        QVERIFY(sent.contains("find-partner {\"displayName\":\"Mira\",\"level\":\"B1\"}"));
        QVERIFY(sent.contains("cancel-search {}"));
        socket->dispose();
    }

    // The server goes away under a live room socket and comes back on the same port: the socket
    // comes back by itself, its watchers hear the new server, and the room is joined again.
    void aRestartedServer()
    {
        // The token is fixed through the environment, and the second server gets the same
        // environment. The socket keeps the token it first connected with, so that token must hold
        // on both servers.
        const QMap<QString, QString> environment{
            {"STANDIN_SOCKET_TOKENS", "{\"restart-token\":\"learner-mira-hoffmann\"}"}};
        auto server = std::make_unique<test::StandinProcess>(environment);
        const int port = server->port();
        QVERIFY(port > 0);
        const QString root = server->url().toString();

        SpeakingRoomSocketClient socket(std::make_unique<IoSpeakingRoomSocketTransport>(root));
        // The watch has another name than the room joined below, and it hears the socket's room
        // events all the same.
        const auto watch = socket.watchSession(QStringLiteral("room-1"));
        Heard heard(watch.get());
        awaitTask(socket.connect(QStringLiteral("restart-token")));
        const QString roomId = QStringLiteral("2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f60");
        awaitTask(socket.joinRoom(roomId, QStringLiteral("Mira"), QStringLiteral("host-secret")));
        // The server does not know this room, so its refusal serves as proof that the join
        // arrived. Taking the event here matters as well: the list then holds no earlier refusal
        // that the check after the restart could mistake for the new server's.
        QVERIFY(heard.next<SpeakingPeerRoomNotFoundEvent>());

        server.reset();
        auto environmentAgain = environment;
        environmentAgain.insert("PORT", QString::number(port));
        // The port can stay taken a moment after the old server went (the socket's own attempts to
        // reach it, another test's connection on a busy machine): the new server tries again.
        QDeadlineTimer portFree(test::scaledMs(15000));
        // At least one server is started, since the deadline is looked at only between tries. The
        // loop ends when the server has the wanted port or the time is up. The comma expression
        // waits 250 ms before the next try and then yields true, so it never ends the loop itself.
        do {
            server = std::make_unique<test::StandinProcess>(environmentAgain);
        } while (server->port() != port && !portFree.hasExpired() && (QTest::qWait(250), true));
        QCOMPARE(server->port(), port);

        // Rejoined: the new server answers the join of a room it does not know.
        QVERIFY(heard.next<SpeakingPeerRoomNotFoundEvent>(30000));
        const QJsonArray events = server->request("GET", "/__control/rooms/events").toArray();
        // The new server's log began empty, so one entry means that the room was joined again
        // exactly once. The join repeats the room id, the name and the host token of the first
        // one, without a call from the test.
        QCOMPARE(events.size(), 1);
        const QJsonObject join = events.at(0).toObject();
        QCOMPARE(join.value("event"), QJsonValue("join-room"));
        QCOMPARE(join.value("payload").toObject(),
            (QJsonObject{{"roomId", roomId}, {"displayName", "Mira"}, {"hostToken", "[redacted]"}}));
        // And events of the new server reach the watcher.
        server->request("POST", "/__control/sockets/emit",
            QJsonObject{
                {"namespace", "/speaking-room"}, {"event", "host-reconnected"}, {"args", QJsonArray{QJsonObject()}}});
        QVERIFY(heard.next<SpeakingPeerHostReconnectedEvent>());
        socket.dispose();
    }
};

QTEST_MAIN(TestSpeakingPeerRooms)
#include "tst_speaking_peer_rooms.moc"
