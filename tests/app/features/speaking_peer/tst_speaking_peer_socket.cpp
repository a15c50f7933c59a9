// The room socket without a server: every server event through the mapper (both payload forms,
// values of the wrong kind dropped), the payloads the app sends, and the client's watchers over a
// scripted transport (handles of their own, delivery order, the rejoin after a reconnection).

#include "features/speaking_peer/data/socket/speaking_room_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_mapper.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"

#include "../json_test_support.h"
#include "support/await_task.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

using SocketEvent = SpeakingPeerSocketEvent;

// The parameter type turns a concrete event struct into SocketEvent before it is wrapped, so the
// stored type is the one that value<SocketEvent>() asks for in mapsEveryServerEvent. Wrapping the
// struct directly would store a different type and the lookup would give a default value.
QVariant ev(const SocketEvent &event)
{
    return QVariant::fromValue(event);
}

// A null pointer gives Undefined, meaning the event came without an argument. That differs from
// the text "null", which goes through the JSON helper and gives a value that is present. The
// helper takes single-quoted strings, which keeps the payloads below readable.
QJsonValue payloadOf(const char *json)
{
    return json ? test::jsonValue(json) : QJsonValue(QJsonValue::Undefined);
}

// A transport that records what is sent and plays server events and reconnections on command.
class ScriptedTransport final : public SpeakingRoomSocketTransport {
public:
    // Finishes without suspending, so a client call that waits for the connection carries on at
    // once. The recorded tokens show how often the client really opened a socket.
    QCoro::Task<void> connect(QString token) override
    {
        connects.append(token);
        co_return;
    }
    // Keeps name and payload in sending order. Tests clear the list before the step they examine,
    // so that earlier messages do not count.
    void emitEvent(const QString &event, const QJsonObject &payload) override { sent.append({event, payload}); }
    void disconnect() override { ++disconnects; }
    // The handler has to be set by the client's constructor: some tests send a server event
    // straight after building the client, and calling an empty std::function throws
    // std::bad_function_call.
    void setEventHandler(EventHandler handler) override { onEvent = std::move(handler); }
    void setReconnectedHandler(std::function<void()> handler) override { onReconnected = std::move(handler); }

    // Calls the handler directly, with no event loop between, so a test can check the result on
    // its next line.
    void serverSends(const QString &name, const char *json) { onEvent(name, payloadOf(json)); }

    QStringList connects;
    QList<QPair<QString, QJsonObject>> sent;
    int disconnects = 0;
    EventHandler onEvent;
    std::function<void()> onReconnected;
};

// Every event a handle hears, by type name.
struct SocketHeard {
    // The lambda captures this and the connection has no context object, so it lasts until the
    // watch is destroyed, not until this struct is. The struct must stay alive, at the same
    // address, while the watch can still deliver events.
    explicit SocketHeard(SpeakingPeerSessionWatch *watch)
    {
        QObject::connect(watch, &SpeakingPeerSessionWatch::eventReceived,
            [this](const SocketEvent &event) { names.append(speakingPeerSocketEventName(event)); });
    }
    QStringList names;
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// it is named after. Such a test runs once per row.
class TestSpeakingPeerSocket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mapsEveryServerEvent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("payload"); // empty: the event has no argument at all
        QTest::addColumn<QVariant>("expected"); // invalid: no event

        // An empty payload text stays an empty QByteArray, which the test turns back into a null
        // pointer for payloadOf. A row that wants an empty object therefore has to write "{}".
        const auto row = [](const char *tag, const char *name, const char *payload, const QVariant &expected) {
            QTest::newRow(tag) << QString::fromLatin1(name) << QByteArray(payload) << expected;
        };
        // A default-constructed QVariant is invalid, and the test reads that as "the mapper must
        // return nothing".
        const QVariant none;
        const SpeakingPeerWebRtcDescription offer{"offer", "v=0 o"};
        const SpeakingPeerWebRtcDescription answer{"answer", "v=0 a"};
        // Expected from both the nested and the flat topic row, so the two forms have to end in
        // the same value, trimmed and filtered.
        const SpeakingPeerTopic topic{"t1", "Ein Wochenende", "Planen", {"Wann?", "Wo?"}};

        // The display name is trimmed: '  Jonas ' becomes "Jonas".
        row("joined", "guest-joined", "{'displayName': '  Jonas ', 'participantId': 'p1'}",
            ev(SpeakingPeerParticipantJoinedEvent{"p1", "Jonas"}));
        // Without a participant id the display name stands in for it, and untrimmed: the id is "
        // Jonas " while the name is "Jonas".
        row("joined without participant id", "guest-joined", "{'displayName': '  Jonas '}",
            ev(SpeakingPeerParticipantJoinedEvent{"  Jonas ", "Jonas"}));
        row("joined with a blank name", "guest-joined", "{'displayName': '   '}", none);
        row("joined without a name", "guest-joined", "{'participantId': 'p1'}", none);
        row("joined with a numeric name", "guest-joined", "{'displayName': 7}", none);
        // An optional field may be missing, but if it is there with the wrong kind, the whole
        // event is dropped rather than just the field.
        row("joined with a numeric participant", "guest-joined", "{'displayName': 'Jo', 'participantId': 7}", none);
        row("room ended", "room-ended", "{}", ev(SpeakingPeerRoomEndedEvent{}));
        // The reason is checked but not carried: 'expired' gives the same event as no reason,
        // while the number 3 in the next row drops the event.
        row("room ended with a reason", "room-ended", "{'reason': 'expired'}", ev(SpeakingPeerRoomEndedEvent{}));
        row("room ended with a numeric reason", "room-ended", "{'reason': 3}", none);
        row("partner left", "partner-left", "{'reason': 'left'}", ev(SpeakingPeerPartnerLeftEvent{}));
        row("partner left with a list as reason", "partner-left", "{'reason': []}", none);
        row("host disconnected", "host-disconnected", "{}", ev(SpeakingPeerHostDisconnectedEvent{}));
        // Even an event without fields needs an object as its payload. This row and the next three
        // try no argument, null, a list and a text, and each gives no event.
        row("host disconnected without payload", "host-disconnected", "", none);
        row("host disconnected with null", "host-disconnected", "null", none);
        row("host disconnected with a list", "host-disconnected", "[]", none);
        row("host disconnected with text", "host-disconnected", "'gone'", none);
        row("host reconnected", "host-reconnected", "{}", ev(SpeakingPeerHostReconnectedEvent{}));
        row("guest disconnected", "guest-disconnected", "{}", ev(SpeakingPeerGuestDisconnectedEvent{}));
        row("guest reconnected", "guest-reconnected", "{}", ev(SpeakingPeerGuestReconnectedEvent{}));
        row("room not found", "room-not-found", "{}", ev(SpeakingPeerRoomNotFoundEvent{}));
        row("room full", "room-full", "{}", ev(SpeakingPeerRoomFullEvent{}));
        row("already in room", "already-in-room", "{}", ev(SpeakingPeerAlreadyInRoomEvent{}));
        row("shutting down", "server-shutting-down", "{}", ev(SpeakingPeerServerShuttingDownEvent{}));
        row("offer nested", "offer", "{'offer': {'type': 'offer', 'sdp': 'v=0 o'}}",
            ev(SpeakingPeerOfferReceivedEvent{offer}));
        row("offer flat", "offer", "{'type': 'offer', 'sdp': 'v=0 o'}", ev(SpeakingPeerOfferReceivedEvent{offer}));
        // Once the nested object is there, the mapper stays with it: the sdp beside it is not
        // borrowed to complete the description.
        row("offer nested without sdp", "offer", "{'offer': {'type': 'offer'}, 'sdp': 'v=0 o'}", none);
        row("offer with an empty type", "offer", "{'type': '', 'sdp': 'v=0 o'}", none);
        // Neither form fits: 'offer' is not an object, and read as the flat form the payload has
        // no type and no sdp.
        row("offer as text", "offer", "{'offer': 'v=0'}", none);
        row("answer nested", "answer", "{'answer': {'type': 'answer', 'sdp': 'v=0 a'}}",
            ev(SpeakingPeerAnswerReceivedEvent{answer}));
        row("answer flat", "answer", "{'type': 'answer', 'sdp': 'v=0 a'}", ev(SpeakingPeerAnswerReceivedEvent{answer}));
        row("answer with a numeric sdp", "answer", "{'answer': {'type': 'answer', 'sdp': 1}}", none);
        row("candidate nested", "ice-candidate",
            "{'candidate': {'candidate': 'candidate:1', 'sdpMid': '0', 'sdpMLineIndex': 1.0}}",
            ev(SpeakingPeerIceCandidateReceivedEvent{{"candidate:1", QStringLiteral("0"), 1}}));
        // In the flat form the key 'candidate' holds the text itself, in the nested form an
        // object. The two can be told apart only by the kind of that value.
        row("candidate flat", "ice-candidate", "{'candidate': 'candidate:1', 'sdpMid': '0', 'sdpMLineIndex': 1}",
            ev(SpeakingPeerIceCandidateReceivedEvent{{"candidate:1", QStringLiteral("0"), 1}}));
        // The index is cut, not rounded: 2.7 gives 2. The missing sdpMid stays unset.
        row("candidate index truncated", "ice-candidate", "{'candidate': 'candidate:1', 'sdpMLineIndex': 2.7}",
            ev(SpeakingPeerIceCandidateReceivedEvent{{"candidate:1", std::nullopt, 2}}));
        // An index of the wrong kind is merely left unset and the candidate survives. A numeric
        // sdpMid, three rows on, drops the whole event instead.
        row("candidate index as text", "ice-candidate", "{'candidate': 'candidate:1', 'sdpMLineIndex': '1'}",
            ev(SpeakingPeerIceCandidateReceivedEvent{{"candidate:1", std::nullopt, std::nullopt}}));
        row("candidate empty", "ice-candidate", "{'candidate': {'candidate': ''}}", none);
        row("candidate with a numeric mid", "ice-candidate", "{'candidate': 'candidate:1', 'sdpMid': 0}", none);
        // This event and no-guest-ready share one event type and differ in the key it carries.
        row("unauthorized", "unauthorized", "{}",
            ev(SpeakingPeerSignalingErrorEvent{QStringLiteral("speakingPeerSignalingUnauthorized")}));
        row("no guest ready", "no-guest-ready", "{}",
            ev(SpeakingPeerSignalingErrorEvent{QStringLiteral("speakingPeerSignalingNoGuestReady")}));
        // The texts are trimmed, and the points are filtered one by one: 3 is not a text and '  '
        // is blank, so both go, and ' Wo?' is trimmed. What remains is "Wann?" and "Wo?", in their
        // order.
        row("topic nested", "topic-changed",
            "{'topic': {'id': ' t1 ', 'title': ' Ein Wochenende ', 'description': 'Planen ', 'talkingPoints': "
            "['Wann?', "
            "3, '  ', ' Wo?'], 'teil': 2, 'level': 'B1'}}",
            ev(SpeakingPeerTopicChangedEvent{topic}));
        row("topic flat", "topic-changed",
            "{'id': 't1', 'title': 'Ein Wochenende', 'description': 'Planen', 'talkingPoints': ['Wann?', 'Wo?']}",
            ev(SpeakingPeerTopicChangedEvent{topic}));
        // Only the title is required here. A missing id or description becomes an empty text, and
        // talking points that are not a list become an empty list.
        row("topic without points", "topic-changed", "{'title': 'Sport', 'talkingPoints': 'viel'}",
            ev(SpeakingPeerTopicChangedEvent{{"", "Sport", "", {}}}));
        row("topic with a blank title", "topic-changed", "{'topic': {'title': '  '}}", none);
        // The level is checked although 'B1' in the nested row leaves no trace in the expected
        // topic. A number in its place drops the event.
        row("topic with a numeric level", "topic-changed", "{'title': 'Sport', 'level': 1}", none);
        row("topic with a numeric id", "topic-changed", "{'title': 'Sport', 'id': 1}", none);
        row("waiting count", "waiting", "{'count': 3}", ev(SpeakingPeerLobbyWaitingEvent{3}));
        row("waiting position truncated", "waiting", "{'queuePosition': 2.9}", ev(SpeakingPeerLobbyWaitingEvent{2}));
        // A null count is treated as absent, so the queue position is used: 4.
        row("waiting count null", "waiting", "{'count': null, 'queuePosition': 4}",
            ev(SpeakingPeerLobbyWaitingEvent{4}));
        // A count that is present but not a number blocks the fallback. The result is an event
        // without a number, not 4 and not a dropped event.
        row("waiting count as text", "waiting", "{'count': 'x', 'queuePosition': 4}",
            ev(SpeakingPeerLobbyWaitingEvent{std::nullopt}));
        row("waiting count event", "waiting-count", "{'count': 1}", ev(SpeakingPeerLobbyWaitingEvent{1}));
        row("partner found as host", "partner-found", "{'roomId': ' r1 ', 'displayName': ' Eva ', 'hostToken': ' t '}",
            ev(SpeakingPeerLobbyPartnerFoundEvent{"r1", QStringLiteral("Eva"), QStringLiteral("t")}));
        // An empty displayName still counts as present, so partnerDisplayName is not looked at,
        // and the empty text then becomes "no name". With null, in the next row, the search goes
        // on and finds "Eva".
        row("partner found, empty name first", "partner-found",
            "{'roomId': 'r1', 'displayName': '', 'partnerDisplayName': 'Eva'}",
            ev(SpeakingPeerLobbyPartnerFoundEvent{"r1", std::nullopt, std::nullopt}));
        row("partner found, null name first", "partner-found",
            "{'roomId': 'r1', 'displayName': null, 'partnerDisplayName': 'Eva'}",
            ev(SpeakingPeerLobbyPartnerFoundEvent{"r1", QStringLiteral("Eva"), std::nullopt}));
        row("partner found without room", "partner-found", "{'roomId': '  ', 'displayName': 'Eva'}", none);
        row("partner found with a numeric token", "partner-found", "{'roomId': 'r1', 'hostToken': 5}", none);
        row("partner reported", "partner-reported", "{}", ev(SpeakingPeerLobbyPartnerReportedEvent{}));
        row("already searching", "already-searching", "{}", ev(SpeakingPeerLobbyAlreadySearchingEvent{}));
        row("lobby full", "lobby-full", "{}", ev(SpeakingPeerLobbyFullEvent{}));
        row("search cancelled", "search-cancelled", "{}", ev(SpeakingPeerLobbySearchCancelledEvent{}));
        // A name the mapper does not know gives no event, even with an object as payload.
        row("unknown event", "connect", "{}", none);
    }
    void mapsEveryServerEvent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, payload);
        QFETCH(QVariant, expected);
        const auto event = SpeakingRoomSocketMapper::mapServerEvent(
            name, payloadOf(payload.isEmpty() ? nullptr : payload.constData()));
        // Presence is compared first. QCOMPARE leaves the function on a mismatch, so below this
        // line event and expected are either both there or both missing, and the comparison of
        // their values can rely on that.
        QCOMPARE(event.has_value(), expected.isValid());
        if (event)
            QVERIFY2(*event == expected.value<SocketEvent>(), qPrintable(speakingPeerSocketEventName(*event)));
    }

    void listensToTheTwentyFourNames()
    {
        const QStringList names = SpeakingRoomSocketMapper::serverEventNames;
        QCOMPARE(names.size(), 24);
        QCOMPARE(names.first(), QStringLiteral("guest-joined"));
        QCOMPARE(names.last(), QStringLiteral("search-cancelled"));
        // A set drops duplicates, so a name listed twice would make it smaller than 24.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 24);
        // Every name gives its event for some payload.
        for (const QString &name : names) {
            // The smallest payload each name accepts. The 'offer' type also serves for "answer",
            // because the mapper does not compare the type with the event name. "waiting" is
            // satisfied by {} too and gives an event without a number.
            const char *payload = name == "guest-joined" ? "{'displayName': 'A'}"
                : name == "offer" || name == "answer"    ? "{'type': 'offer', 'sdp': 's'}"
                : name == "ice-candidate"                ? "{'candidate': 'c'}"
                : name == "topic-changed"                ? "{'title': 'T'}"
                : name == "partner-found"                ? "{'roomId': 'r'}"
                                                         : "{}";
            QVERIFY2(SpeakingRoomSocketMapper::mapServerEvent(name, test::jsonValue(payload)), qPrintable(name));
        }
    }

    void buildsTheClientPayloads()
    {
        using M = SpeakingRoomSocketMapper;
        QCOMPARE(M::joinRoomPayload("r", "Mira", QStringLiteral("h")),
            test::jsonObject("{'roomId': 'r', 'displayName': 'Mira', 'hostToken': 'h'}"));
        // Without a host token the key is left out altogether, not sent as null.
        QCOMPARE(M::joinRoomPayload("r", "Jonas", std::nullopt),
            test::jsonObject("{'roomId': 'r', 'displayName': 'Jonas'}"));
        QCOMPARE(M::offerPayload({"offer", "v=0"}, "r"),
            test::jsonObject("{'roomId': 'r', 'offer': {'type': 'offer', 'sdp': 'v=0'}}"));
        QCOMPARE(M::answerPayload({"answer", "v=0"}, "r"),
            test::jsonObject("{'roomId': 'r', 'answer': {'type': 'answer', 'sdp': 'v=0'}}"));
        // Here the opposite holds: an unset mid or index is sent as an explicit null, so both keys
        // are present.
        QCOMPARE(M::iceCandidatePayload({"c", std::nullopt, std::nullopt}, "r"),
            test::jsonObject(
                "{'roomId': 'r', 'candidate': {'candidate': 'c', 'sdpMid': null, 'sdpMLineIndex': null}}"));
        QCOMPARE(M::shuffleTopicPayload("r"), test::jsonObject("{'roomId': 'r'}"));
        // The caller gives only the name; the level 'B1' is added by the mapper.
        QCOMPARE(M::findPartnerPayload("Mira"), test::jsonObject("{'displayName': 'Mira', 'level': 'B1'}"));
        QCOMPARE(M::reportPartnerPayload("inappropriate", "r"),
            test::jsonObject("{'roomId': 'r', 'reason': 'inappropriate'}"));
    }

    void everyWatcherHearsEveryEventInFirstWatchOrder()
    {
        auto *transport = new ScriptedTransport;
        SpeakingRoomSocketClient client{std::unique_ptr<SpeakingRoomSocketTransport>(transport)};
        // Before anyone watches, nothing is delivered.
        transport->serverSends("room-full", "{}");

        QStringList order;
        const auto lobby = client.watchSession(QStringLiteral("__lobby__"));
        const auto room = client.watchSession(QStringLiteral("room-1"));
        // The handlers are connected in the reverse of the watch order. "lobby" before "room"
        // therefore shows that delivery follows the order of the watchSession calls. Both hear the
        // event although they watch different ids, so delivery is not filtered by room.
        QObject::connect(room.get(), &SpeakingPeerSessionWatch::eventReceived, [&order] { order << "room"; });
        QObject::connect(lobby.get(), &SpeakingPeerSessionWatch::eventReceived, [&order] { order << "lobby"; });
        transport->serverSends("partner-found", "{'roomId': 'room-1'}");
        QCOMPARE(order, (QStringList{"lobby", "room"}));
        // An event that maps to nothing reaches nobody.
        transport->serverSends("partner-found", "{'roomId': 5}");
        QCOMPARE(order.size(), 2);
    }

    // The waiting room and the call each hold a handle on the room; whichever lets go first, the
    // other keeps hearing the room.
    void aReleasedHandleLeavesTheOthersListening_data()
    {
        QTest::addColumn<bool>("callFirst");
        QTest::newRow("call watches, then the waiting room lets go") << true;
        QTest::newRow("the waiting room lets go after the call watches twice") << false;
    }
    // Two handles on the same room id must be independent objects. If they shared one, the waiting
    // room's release would also silence the call.
    void aReleasedHandleLeavesTheOthersListening()
    {
        QFETCH(bool, callFirst);
        auto *transport = new ScriptedTransport;
        SpeakingRoomSocketClient client{std::unique_ptr<SpeakingRoomSocketTransport>(transport)};
        auto waitingRoom = client.watchSession(QStringLiteral("room-1"));
        std::unique_ptr<SpeakingPeerSessionWatch> call;
        if (callFirst) {
            call = client.watchSession(QStringLiteral("room-1"));
            waitingRoom.reset();
        } else {
            // The call takes its handle, the waiting room releases, the call renews its own.
            call = client.watchSession(QStringLiteral("room-1"));
            // Three steps that must not disturb each other: an explicit release, a renewal, and
            // the destruction of the handle already released. In the renewal the new handle is
            // created before the assignment destroys the old one, so for a moment both exist.
            waitingRoom->release();
            call = client.watchSession(QStringLiteral("room-1"));
            waitingRoom.reset();
        }
        SocketHeard heard(call.get());
        transport->serverSends("guest-joined", "{'displayName': 'Jonas'}");
        QCOMPARE(heard.names, QStringList{"ParticipantJoined"});
        // With its handle destroyed the call hears nothing more, so the count stays at 1 after the
        // next event.
        call.reset();
        transport->serverSends("partner-left", "{}");
        QCOMPARE(heard.names.size(), 1);
    }

    void aWatcherMayLetGoWhileHearing()
    {
        auto *transport = new ScriptedTransport;
        SpeakingRoomSocketClient client{std::unique_ptr<SpeakingRoomSocketTransport>(transport)};
        auto first = client.watchSession(QStringLiteral("room-1"));
        auto second = client.watchSession(QStringLiteral("room-1"));
        // Destroys the second watcher while the client is still handing out the same event. The
        // client's delivery must therefore cope with a watcher that vanishes before its turn; a
        // plain walk over raw pointers would touch a destroyed object.
        QObject::connect(first.get(), &SpeakingPeerSessionWatch::eventReceived, [&second] { second.reset(); });
        transport->serverSends("room-ended", "{}");
        QVERIFY(!second);
        // Delivery must still work with one watcher gone. The lambda runs again and resets a
        // pointer that is already empty, which does nothing.
        transport->serverSends("room-ended", "{}");
    }

    void joinsItsRoomAgainAfterTheSocketCameBack()
    {
        auto *transport = new ScriptedTransport;
        SpeakingRoomSocketClient client{std::unique_ptr<SpeakingRoomSocketTransport>(transport)};
        awaitTask(client.connect(QStringLiteral("access")));
        awaitTask(client.joinRoom(QStringLiteral("room-1"), QStringLiteral("Mira"), QStringLiteral("host-secret")));
        // Drops the join-room just sent, so that what is counted below comes from the
        // reconnection.
        transport->sent.clear();
        transport->onReconnected();
        QCOMPARE(transport->sent.size(), 1);
        QCOMPARE(transport->sent.at(0).first, QStringLiteral("join-room"));
        // The whole join is repeated, host token included, so the client has to remember name and
        // token as well as the room.
        QCOMPARE(transport->sent.at(0).second,
            test::jsonObject("{'roomId': 'room-1', 'displayName': 'Mira', 'hostToken': 'host-secret'}"));
        // Once the room is left, a reconnection joins nothing.
        awaitTask(client.leaveRoom());
        transport->sent.clear();
        transport->onReconnected();
        QVERIFY(transport->sent.isEmpty());
        // Nor after the socket changed hands: another learner's socket never joins this room.
        awaitTask(client.joinRoom(QStringLiteral("room-1"), QStringLiteral("Mira"), QStringLiteral("host-secret")));
        // Connecting with a different token makes the client forget the remembered room. Otherwise
        // the next reconnection would send the first learner's name and host token over the new
        // socket.
        awaitTask(client.connect(QStringLiteral("another learner")));
        transport->sent.clear();
        transport->onReconnected();
        QVERIFY(transport->sent.isEmpty());
    }

    void whatTheSocketAsksForAgainWhenItComesBack_data()
    {
        QTest::addColumn<QStringList>("steps"); // "join", "search", "cancel", "leave", "server <event>"
        QTest::addColumn<QStringList>("again"); // what goes out when the socket comes back
        QTest::newRow("a room") << QStringList{"join"} << QStringList{"join-room"};
        // The latest request wins: the search replaces the remembered room, so one message goes
        // out and not two.
        QTest::newRow("a search after a room: the search, not the room")
            << QStringList{"join", "search"} << QStringList{"find-partner"};
        QTest::newRow("a withdrawn search") << QStringList{"join", "search", "cancel"} << QStringList{};
        QTest::newRow("a search the server cancelled")
            << QStringList{"search", "server search-cancelled"} << QStringList{};
        QTest::newRow("a full lobby") << QStringList{"search", "server lobby-full"} << QStringList{};
        QTest::newRow("a match, then its room")
            << QStringList{"search", "server partner-found", "join"} << QStringList{"join-room"};
        QTest::newRow("a room left") << QStringList{"join", "leave"} << QStringList{};
    }
    // After a lost connection the server knows nothing of this socket: what it was waiting for
    // (a queued search rather than a room remembered from before it) is asked for again, and the
    // watchers hear that the socket came back, after that.
    void whatTheSocketAsksForAgainWhenItComesBack()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, again);
        auto *transport = new ScriptedTransport;
        SpeakingRoomSocketClient client{std::unique_ptr<SpeakingRoomSocketTransport>(transport)};
        auto watch = client.watchSession(QStringLiteral("__lobby__"));
        QStringList heard;
        // Notes how many messages had gone out when the signal came. For "a room" the text must be
        // "reconnected after 1"; a signal sent before the join would give 0.
        QObject::connect(watch.get(), &SpeakingPeerSessionWatch::reconnected,
            [&] { heard.append(QStringLiteral("reconnected after %1").arg(transport->sent.size())); });
        awaitTask(client.connect(QStringLiteral("access")));
        // Steps run in order on one client. Any step that is not one of the four client calls is a
        // server event, whose name starts after the seven characters of "server ": "server
        // lobby-full" sends "lobby-full". The room id in the shared payload is there for
        // partner-found, which is dropped without one.
        for (const QString &step : steps) {
            if (step == QLatin1String("join"))
                awaitTask(client.joinRoom(QStringLiteral("room-1"), QStringLiteral("Mira"), std::nullopt));
            else if (step == QLatin1String("search"))
                awaitTask(client.emitFindPartner(QStringLiteral("Mira")));
            else if (step == QLatin1String("cancel"))
                awaitTask(client.emitCancelSearch());
            else if (step == QLatin1String("leave"))
                awaitTask(client.leaveRoom());
            else
                transport->serverSends(step.mid(7), "{'roomId': 'room-2'}");
        }
        transport->sent.clear();
        transport->onReconnected();
        QStringList sent;
        for (const auto &event : std::as_const(transport->sent))
            sent.append(event.first);
        QCOMPARE(sent, again);
        // The signal is expected exactly once, even when nothing is asked for again; the text is
        // then "reconnected after 0".
        QCOMPARE(heard, QStringList{QStringLiteral("reconnected after %1").arg(again.size())});
        if (again == QStringList{QStringLiteral("find-partner")})
            QCOMPARE(transport->sent.at(0).second, test::jsonObject("{'displayName': 'Mira', 'level': 'B1'}"));
    }

    // The learner's session ends: the room is left, or the search withdrawn, the socket closed, and
    // nothing of it is asked for again; the watchers stay.
    void theSessionsEndLeavesAndCloses_data()
    {
        QTest::addColumn<bool>("searching");
        QTest::addColumn<QString>("goodbye");
        QTest::newRow("in a room") << false << "leave-room";
        QTest::newRow("searching") << true << "cancel-search";
    }
    void theSessionsEndLeavesAndCloses()
    {
        QFETCH(bool, searching);
        QFETCH(QString, goodbye);
        auto *transport = new ScriptedTransport;
        SpeakingRoomSocketClient client{std::unique_ptr<SpeakingRoomSocketTransport>(transport)};
        auto watch = client.watchSession(QStringLiteral("room-1"));
        awaitTask(client.connect(QStringLiteral("access")));
        awaitTask(client.joinRoom(QStringLiteral("room-1"), QStringLiteral("Mira"), QStringLiteral("host-secret")));
        // The search comes after the join, so this case also checks that the room has given way to
        // it: one goodbye is expected, cancel-search, with no leave-room beside it.
        if (searching)
            awaitTask(client.emitFindPartner(QStringLiteral("Mira")));
        transport->sent.clear();
        // Called without awaiting anything, so the goodbye and the disconnect must both have
        // happened by the time it returns.
        client.endSession();
        QCOMPARE(transport->sent.size(), 1);
        QCOMPARE(transport->sent.at(0).first, goodbye);
        QCOMPARE(transport->sent.at(0).second, QJsonObject());
        QCOMPARE(transport->disconnects, 1);
        // Ending the session is less than dispose(): the handle stays open and can be used for the
        // next session.
        QVERIFY(watch->isOpen());
        transport->sent.clear();
        transport->onReconnected();
        QVERIFY(transport->sent.isEmpty());
        // A second end has nothing to leave; the same token opens a new socket.
        client.endSession();
        QVERIFY(transport->sent.isEmpty());
        awaitTask(client.connect(QStringLiteral("access")));
        // The second connect reaches the transport although the token is the same, so the client
        // must not take a matching token as proof that it is still connected.
        QCOMPARE(transport->connects, (QStringList{"access", "access"}));
    }

    void aDisposedClientRefusesAndClosesItsWatchers()
    {
        auto *transport = new ScriptedTransport;
        SpeakingRoomSocketClient client{std::unique_ptr<SpeakingRoomSocketTransport>(transport)};
        auto watch = client.watchSession(QStringLiteral("room-1"));
        QSignalSpy closed(watch.get(), &SpeakingPeerSessionWatch::closed);
        // Disposing twice must have the effect of once: one closed signal and one disconnect.
        client.dispose();
        client.dispose();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!watch->isOpen());
        QCOMPARE(transport->disconnects, 1);
        // The calls are wrapped in functions so that each one starts inside the try block. The
        // exception is caught there whether it comes from the call itself or from awaiting its
        // task.
        for (auto call : std::initializer_list<std::function<QCoro::Task<void>()>>{
                 [&] { return client.connect(QStringLiteral("t")); }, [&] { return client.emitCancelSearch(); },
                 [&] { return client.joinRoom(QStringLiteral("r"), QStringLiteral("n"), std::nullopt); }}) {
            try {
                awaitTask(call());
                QFAIL("a disposed client accepted a call");
            } catch (const SpeakingPeerStateError &error) {
                QCOMPARE(error.message(), QStringLiteral("SpeakingRoomSocketClient is disposed"));
                QVERIFY(error.messageKey().isEmpty()); // the generic text, never the sentence
            }
        }
        // watchSession returns a handle and not a task, so its refusal is thrown directly from the
        // call.
        QVERIFY_THROWS_EXCEPTION(SpeakingPeerStateError, (void)client.watchSession(QStringLiteral("x")));
        QVERIFY(transport->sent.isEmpty());
    }

    void theSocketUrlLosesOneTrailingSlash_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("url");
        QTest::newRow("none") << "https://api.example.com"
                              << "https://api.example.com/speaking-room";
        QTest::newRow("one") << "https://api.example.com/"
                             << "https://api.example.com/speaking-room";
        // Just one slash is removed before the path is added. A base ending in two keeps one and
        // so has two in front of "speaking-room".
        QTest::newRow("two") << "https://api.example.com//"
                             << "https://api.example.com//speaking-room";
    }
    void theSocketUrlLosesOneTrailingSlash()
    {
        QFETCH(QString, base);
        QFETCH(QString, url);
        // The address is built by a static function, so it can be checked without creating a
        // transport or opening a connection.
        QCOMPARE(IoSpeakingRoomSocketTransport::socketUrl(base), url);
    }
};

// Runs with a QCoreApplication, which needs no display. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSpeakingPeerSocket)
#include "tst_speaking_peer_socket.moc"
