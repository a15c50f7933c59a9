// The call's controller over the scripted WebRTC engine, a recording room socket and a manual
// clock: the start by role, the partner's media and its revision, the device controls, the room
// events (partner gone and back, topic, the end), the expiry watch and leaving; and the page's
// reactions to each change of the call state.

#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/domain/speaking_peer_repository.h"
#include "features/speaking_peer/presentation/speaking_peer_call_notifier.h"
#include "features/speaking_peer/services/speaking_peer_call_media_service.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"

#include "peer_call_doubles.h"
#include "recording_peer_socket.h"
#include "support/await_task.h"
#include "support/fake_webrtc.h"
#include "support/manual_clock.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace vesk;
using vesk::platform::WebRtcTrackKind;
using vesk::test::awaitTask;
using vesk::test::FakeDisplayNames;
using vesk::test::FakeHostTokens;
using vesk::test::FakeRepository;
using vesk::test::fakeStream;
using vesk::test::fakeTrack;
using vesk::test::FakeWebRtc;
using vesk::test::RecordingSocket;
using vesk::test::ScriptedClient;

namespace {

const QString notifierRoom = QStringLiteral("2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f60");
const QDateTime start(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);

struct Fixture {
    Fixture()
        : container({override(speakingPeerSocketClientProvider, std::shared_ptr<SpeakingPeerSocketClient>(socket)),
            override(speakingPeerWebRtcClientProvider, std::shared_ptr<SpeakingPeerWebRtcClient>(client)),
            override(speakingPeerSignalingServiceProvider, signaling),
            override(speakingPeerCallMediaServiceProvider, media),
            override(speakingPeerHostSocketServiceProvider,
                std::make_shared<SpeakingPeerHostSocketService>(socket, std::make_shared<FakeHostTokens>())),
            override(
                speakingPeerSessionServiceProvider, std::make_shared<SpeakingPeerSessionService>(repository, &clock)),
            override(speakingPeerAuthTokenResolverProvider,
                SpeakingPeerAuthTokenResolver(
                    [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(token); })),
            override(speakingPeerDisplayNameStorageProvider, std::shared_ptr<SpeakingPeerDisplayNameStorage>(names)),
            override(userFromSecureStorageProvider, std::optional<UserModel>())})
    {
        clock.setNowUtc(start);
        notifier = std::make_unique<SpeakingPeerCallNotifier>();
        notifier->setContainer(&container);
        notifier->setClock(&clock);
        notifier->setTimerSource(&clock);
        notifier->setPageReactionsEnabled(false);
    }

    void configure(SpeakingPeerSignalingRole role, std::optional<QString> sessionId = notifierRoom)
    {
        awaitTask(notifier->configure(
            QStringLiteral("Demo mode"), std::nullopt, role, sessionId ? sessionId : std::nullopt, sessionId));
    }
    [[nodiscard]] const SpeakingPeerCallState &state() const { return notifier->state(); }
    [[nodiscard]] int count(const QString &prefix) const { return int(socket->sent(prefix).size()); }
    void deliver(const SpeakingPeerSocketEvent &event) { socket->deliver(event); }
    // The partner's media arrives: one audio and one video track.
    void partnerArrives() { client->showRemote(fakeStream(QStringLiteral("partner"), 1, 1)); }
    // Lets detached work (stops, rejoins, restarts) finish.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    ManualClock clock;
    std::shared_ptr<FakeWebRtc> engine = std::make_shared<FakeWebRtc>();
    std::shared_ptr<RecordingSocket> socket = std::make_shared<RecordingSocket>();
    std::shared_ptr<ScriptedClient> client = std::make_shared<ScriptedClient>(*engine);
    std::shared_ptr<SpeakingPeerSignalingService> signaling = std::make_shared<SpeakingPeerSignalingService>(socket);
    std::optional<QString> token = QStringLiteral("access-1");
    std::shared_ptr<SpeakingPeerCallMediaService> media = std::make_shared<SpeakingPeerCallMediaService>(
        client, signaling, socket,
        [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(token); },
        []() -> QCoro::Task<QList<QVariantMap>> { co_return QList<QVariantMap>{}; });
    std::shared_ptr<FakeRepository> repository = std::make_shared<FakeRepository>();
    std::shared_ptr<FakeDisplayNames> names = std::make_shared<FakeDisplayNames>();
    ProviderContainer container;
    std::unique_ptr<SpeakingPeerCallNotifier> notifier;
};

SpeakingPeerSocketEvent eventNamed(const QString &name)
{
    static const QHash<QString, SpeakingPeerSocketEvent> events{
        {QStringLiteral("guest-joined"),
            SpeakingPeerParticipantJoinedEvent{QStringLiteral("u2"), QStringLiteral("Ben")}},
        {QStringLiteral("room-ended"), SpeakingPeerRoomEndedEvent{}},
        {QStringLiteral("partner-left"), SpeakingPeerPartnerLeftEvent{}},
        {QStringLiteral("host-disconnected"), SpeakingPeerHostDisconnectedEvent{}},
        {QStringLiteral("host-reconnected"), SpeakingPeerHostReconnectedEvent{}},
        {QStringLiteral("guest-disconnected"), SpeakingPeerGuestDisconnectedEvent{}},
        {QStringLiteral("guest-reconnected"), SpeakingPeerGuestReconnectedEvent{}},
        {QStringLiteral("room-not-found"), SpeakingPeerRoomNotFoundEvent{}},
        {QStringLiteral("room-full"), SpeakingPeerRoomFullEvent{}},
        {QStringLiteral("already-in-room"), SpeakingPeerAlreadyInRoomEvent{}},
        {QStringLiteral("server-shutting-down"), SpeakingPeerServerShuttingDownEvent{}},
        {QStringLiteral("unauthorized"),
            SpeakingPeerSignalingErrorEvent{QStringLiteral("speakingPeerSignalingUnauthorized")}},
        {QStringLiteral("no-guest-ready"),
            SpeakingPeerSignalingErrorEvent{QStringLiteral("speakingPeerSignalingNoGuestReady")}},
        {QStringLiteral("topic-changed"),
            SpeakingPeerTopicChangedEvent{SpeakingPeerTopic{QStringLiteral("t1"), QStringLiteral("Urlaub"),
                QStringLiteral("Planen Sie"), {QStringLiteral("Wohin?")}}}},
    };
    return events.value(name);
}

SpeakingPeerSignalingRole roleNamed(const QString &name)
{
    return name == QLatin1String("host") ? SpeakingPeerSignalingRole::host : SpeakingPeerSignalingRole::guest;
}

} // namespace

class TestSpeakingPeerCallNotifier : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stateTextFormAndEquality()
    {
        SpeakingPeerCallState state;
        QVERIFY(state.toString().startsWith(QStringLiteral("SpeakingPeerCallState(isVideoEnabled: true, "
                                                           "isMicEnabled: true, isSpeakerOn: true")));
        QVERIFY(state.toString().endsWith(QStringLiteral(", infoMessageKey: null, topic: null, "
                                                         "isMicrophoneUnavailable: false, isCameraUnavailable: false, "
                                                         "hasMediaFailed: false, partnerDisplayName: null)")));
        SpeakingPeerCallState other = state;
        QCOMPARE(qHash(other), qHash(state));
        other.topic = SpeakingPeerTopic{QStringLiteral("t"), QStringLiteral("T"), {}, {}};
        QVERIFY(other != state);
        other.topic.reset(); // an optional field goes back to none
        QVERIFY(other == state);
    }

    // The host watches the room, joins it with its host token, captures and offers; the partner's
    // stream makes the call talk and asks for one topic, which arrives for both.
    void hostStartsJoinsOffersAndAsksOneTopic()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::host);
        QCOMPARE(f.socket->calls.mid(0, 3),
            QStringList({"watch " + room, "connect access-1", "join-room " + room + " Ana Beck host"}));
        QCOMPARE(f.count("offer "), 1);
        QCOMPARE(f.repository->calls, QStringList{"status " + notifierRoom});
        QCOMPARE(f.state().expiresAt, f.repository->expiresAt);
        QVERIFY(!f.state().isLoadingIdentity);
        QCOMPARE(f.state().localDisplayName, QStringLiteral("Ana Beck"));
        QCOMPARE(f.state().localInitials, QStringLiteral("AB"));
        QVERIFY(!f.state().isLoadingMedia);
        QVERIFY(f.state().isLocalStreamReady);
        QVERIFY(!f.state().isRemoteStreamReady);
        QCOMPARE(f.notifier->partnerAwaitingTextId(), QStringLiteral("speakingPeerEstablishingConnection"));
        QCOMPARE(f.count("shuffle-topic"), 0);

        const int revision = f.state().remoteMediaRevision;
        f.partnerArrives();
        Fixture::settle();
        QVERIFY(f.state().isRemoteStreamReady);
        QCOMPARE(f.state().remoteMediaRevision, revision + 1);
        QCOMPARE(f.state().remoteVideoTrackCount, 1);
        QCOMPARE(f.state().remoteAudioTrackCount, 1);
        QVERIFY(f.notifier->partnerAwaitingTextId().isEmpty());
        QCOMPARE(f.socket->sent("shuffle-topic"), QStringList{"shuffle-topic " + notifierRoom});

        f.deliver(eventNamed("topic-changed"));
        QCOMPARE(f.notifier->topicTitle(), QStringLiteral("Urlaub"));
        QCOMPARE(f.notifier->topicKey(), QStringLiteral("t1"));
        // A later sync or poll asks for nothing more.
        f.clock.advance(SpeakingPeerCallNotifier::remoteMediaPoll * 3);
        f.partnerArrives();
        Fixture::settle();
        QCOMPARE(f.count("shuffle-topic"), 1);

        // The host's own change-topic control asks again; the guest and an ended call never do.
        awaitTask(f.notifier->shuffleTopic());
        QCOMPARE(f.count("shuffle-topic"), 2);
    }

    void guestJoinsThroughTheMediaAndNeverAsksForATopic()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::guest);
        QVERIFY(f.socket->calls.contains("join-room " + room + " Ana Beck"));
        QCOMPARE(f.count("join-room .* host"), 0);
        QCOMPARE(f.count("offer "), 0);
        f.deliver(SpeakingPeerOfferReceivedEvent{{QStringLiteral("offer"), QStringLiteral("v=0 host")}});
        QTRY_COMPARE_WITH_TIMEOUT(f.count("answer "), 1, 5000);
        f.partnerArrives();
        Fixture::settle();
        QVERIFY(f.state().isRemoteStreamReady);
        awaitTask(f.notifier->shuffleTopic());
        QCOMPARE(f.count("shuffle-topic"), 0);
    }

    void withoutARoomOnlyTheIdentityResolves()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::host, std::nullopt);
        QVERIFY(f.socket->calls.isEmpty());
        QVERIFY(f.repository->calls.isEmpty());
        QVERIFY(!f.state().isLoadingMedia);
        QVERIFY(!f.state().isLoadingIdentity);
        QCOMPARE(f.state().localDisplayName, QStringLiteral("Ana Beck"));
        QVERIFY(f.engine->connections().isEmpty());
    }

    // Without an access token the host's call ends at once with a key the page has no text for;
    // a guest whose start fails stays on the page without media.
    void startsThatCannotJoin()
    {
        {
            Fixture f;
            f.token.reset();
            f.configure(SpeakingPeerSignalingRole::host);
            Fixture::settle();
            QVERIFY(f.state().shouldNavigateToEntry);
            QCOMPARE(f.state().feedbackMessageKey, QStringLiteral("speakingPeerAuthRequired"));
            QVERIFY(!f.state().isLoadingMedia);
            QCOMPARE(f.count("join-room"), 0);
            QVERIFY(!speakingPeerCallMessageTextId(f.state().feedbackMessageKey));
        }
        {
            Fixture f;
            f.token.reset();
            f.configure(SpeakingPeerSignalingRole::guest);
            QVERIFY(!f.state().isLoadingMedia);
            QVERIFY(!f.state().isLocalStreamReady);
            QVERIFY(!f.state().shouldNavigateToEntry);
            // Said, not waited on: the partner panel names the failure instead of "connecting".
            QVERIFY(f.state().hasMediaFailed);
            QCOMPARE(f.notifier->partnerAwaitingTextId(), QStringLiteral("speakingPeerCallMediaFailed"));
            // The room is still watched: its end still ends the call.
            f.deliver(eventNamed("room-ended"));
            QTRY_VERIFY_WITH_TIMEOUT(f.state().shouldNavigateToEntry, 5000);
        }
    }

    // A host whose connect or join fails stops loading and says so, instead of waiting forever.
    void aHostWhoseJoinFailsStopsLoadingWithAText()
    {
        Fixture f;
        f.socket->failConnect = true;
        f.configure(SpeakingPeerSignalingRole::host);
        QVERIFY(!f.state().isLoadingMedia);
        QCOMPARE(f.state().infoMessageKey, QStringLiteral("speakingPeerCallJoinFailed"));
        QCOMPARE(speakingPeerCallMessageTextId(f.state().infoMessageKey), QStringLiteral("speakingPeerCallJoinFailed"));
        QVERIFY(!f.state().shouldNavigateToEntry);
        QVERIFY(f.engine->connections().isEmpty());
    }

    // Room events by role, from the talking phase: what each leaves in the state.
    void roomEvents_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("feedback");
        QTest::addColumn<bool>("waitingForGuest");
        QTest::addColumn<bool>("waitingForHost");
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("partnerReady");

        QTest::newRow("guest: partner-left ends") << "guest" << QStringList{"partner-left"} << true
                                                  << "speakingPeerPartnerLeft" << false << false << "" << false;
        QTest::newRow("host: partner-left waits")
            << "host" << QStringList{"partner-left"} << false << "" << true << false << "" << false;
        QTest::newRow("host: guest-disconnected waits")
            << "host" << QStringList{"guest-disconnected"} << false << "" << true << false << "" << false;
        QTest::newRow("guest: guest-disconnected is not for it")
            << "guest" << QStringList{"guest-disconnected"} << false << "" << false << false << "" << true;
        QTest::newRow("room-ended twice") << "guest" << QStringList{"room-ended", "room-ended"} << true
                                          << "speakingPeerSessionEnded" << false << false << "" << false;
        QTest::newRow("room-not-found") << "host" << QStringList{"room-not-found"} << true << "speakingPeerRoomNotFound"
                                        << false << false << "" << false;
        QTest::newRow("room-full then room-ended") << "guest" << QStringList{"room-full", "room-ended"} << true
                                                   << "speakingPeerRoomFull" << false << false << "" << false;
        QTest::newRow("server-shutting-down") << "host" << QStringList{"server-shutting-down"} << true
                                              << "speakingPeerServerShuttingDown" << false << false << "" << false;
        QTest::newRow("guest waits for the dropped host")
            << "guest" << QStringList{"host-disconnected"} << false << "" << false << true << "" << true;
        QTest::newRow("ended: the wait ends with it")
            << "guest" << QStringList{"host-disconnected", "room-ended"} << true << "speakingPeerSessionEnded" << false
            << false << "" << false;
        QTest::newRow("host: host-reconnected clears its flag only")
            << "host" << QStringList{"host-disconnected", "host-reconnected"} << false << "" << false << false << ""
            << true;
        QTest::newRow("guest: already-in-room sets the notice only")
            << "guest" << QStringList{"already-in-room"} << false << "" << false << false << "speakingPeerAlreadyInRoom"
            << true;
        QTest::newRow("guest-joined without a wait changes nothing")
            << "host" << QStringList{"guest-joined"} << false << "" << false << false << "" << true;
        QTest::newRow("host: the server refuses the room")
            << "host" << QStringList{"unauthorized"} << true << "speakingPeerSignalingUnauthorized" << false << false
            << "" << false;
        QTest::newRow("guest: the server refuses the room")
            << "guest" << QStringList{"unauthorized"} << true << "speakingPeerSignalingUnauthorized" << false << false
            << "" << false;
        QTest::newRow("host: no guest ready is the media's")
            << "host" << QStringList{"no-guest-ready"} << false << "" << false << false << "" << true;
    }
    void roomEvents()
    {
        QFETCH(QString, role);
        QFETCH(QStringList, events);
        QFETCH(bool, ended);
        Fixture f;
        f.configure(roleNamed(role));
        f.partnerArrives();
        Fixture::settle();
        QVERIFY(f.state().isRemoteStreamReady);
        const int stopsBefore = f.client->stops;
        for (const QString &name : events)
            f.deliver(eventNamed(name));
        Fixture::settle();
        QTRY_COMPARE_WITH_TIMEOUT(f.state().shouldNavigateToEntry, ended, 5000);
        QTEST(f.state().feedbackMessageKey.value_or(QString()), "feedback");
        QTEST(f.state().isWaitingForGuestReconnect, "waitingForGuest");
        QTEST(f.state().isWaitingForHostReconnect, "waitingForHost");
        QTEST(f.state().infoMessageKey.value_or(QString()), "info");
        if (!ended)
            QTEST(f.state().isRemoteStreamReady, "partnerReady");
        if (ended) {
            // The end stops the media once, sends no "leave-room" and keeps the stored rooms; the
            // room no longer holds the socket.
            QCOMPARE(f.client->stops, stopsBefore + 1);
            QCOMPARE(f.count("leave-room"), 0);
            QCOMPARE(f.count("release-ended " + notifierRoom), 1);
            QVERIFY(!f.repository->calls.contains("forget " + notifierRoom));
        }
    }

    // The host's partner leaves: the host waits with its media stopped; a new guest restarts it,
    // with a new offer and no second topic request.
    void aNewGuestRestartsTheHostsMedia()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::host);
        f.partnerArrives();
        Fixture::settle();
        QCOMPARE(f.count("shuffle-topic"), 1);
        const int stops = f.client->stops;
        f.deliver(eventNamed("partner-left"));
        Fixture::settle();
        QVERIFY(f.state().isWaitingForGuestReconnect);
        QCOMPARE(f.state().remoteMediaRevision, 0);
        QCOMPARE(f.client->stops, stops + 1);
        QCOMPARE(f.notifier->partnerAwaitingTextId(), QStringLiteral("speakingPeerWaitingForPartnerReturn"));

        f.deliver(eventNamed("guest-joined"));
        QTRY_COMPARE_WITH_TIMEOUT(f.count("offer "), 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!f.state().isLoadingMedia, 5000);
        QVERIFY(!f.state().isWaitingForGuestReconnect);
        f.partnerArrives();
        Fixture::settle();
        QVERIFY(f.state().isRemoteStreamReady);
        QCOMPARE(f.count("shuffle-topic"), 1);
    }

    void aGuestWhoDropsDuringTheHostsStartLeavesNoWait()
    {
        Fixture f;
        f.engine->holdCapture(true);
        auto start = f.notifier->configure(
            QStringLiteral("Demo mode"), std::nullopt, SpeakingPeerSignalingRole::host, notifierRoom, notifierRoom);
        QTRY_COMPARE_WITH_TIMEOUT(f.engine->waitingCaptures(), 1, 5000);
        QVERIFY(f.state().isLoadingMedia);
        f.deliver(eventNamed("guest-disconnected"));
        f.deliver(eventNamed("partner-left"));
        QVERIFY(!f.state().isWaitingForGuestReconnect);
        f.engine->holdCapture(false);
        f.engine->releaseCapture();
        awaitTask(std::move(start));
        QVERIFY(!f.state().isWaitingForGuestReconnect);
        QVERIFY(f.state().isLocalStreamReady);
    }

    void theHostsReturnRestartsTheGuestsMedia()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::guest);
        QCOMPARE(f.count("join-room"), 1);
        f.deliver(eventNamed("host-disconnected"));
        QVERIFY(f.state().isWaitingForHostReconnect);
        QCOMPARE(f.notifier->partnerAwaitingTextId(), QStringLiteral("speakingPeerWaitingForHostReturn"));
        f.deliver(eventNamed("host-reconnected"));
        QVERIFY(!f.state().isWaitingForHostReconnect);
        // The media service joins again and waits for the host's new offer.
        QTRY_COMPARE_WITH_TIMEOUT(f.count("join-room"), 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!f.state().isLoadingMedia, 5000);
        QVERIFY(f.state().isLocalStreamReady);
    }

    void aSocketThatComesBackStartsTheCallAgain_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("before"); // a room event first; empty: none
        QTest::addColumn<bool>("guestInRoom"); // what the room's status says
        QTest::addColumn<bool>("restarts");
        QTest::newRow("host: a new connection and a new offer") << "host"
                                                                << "" << true << true;
        QTest::newRow("guest: a new connection for the host's next offer") << "guest"
                                                                           << "" << true << true;
        QTest::newRow("host whose guest left: the guest's return restarts it") << "host"
                                                                               << "partner-left" << false << false;
        QTest::newRow("host whose guest dropped: the guest's return restarts it")
            << "host"
            << "guest-disconnected" << false << false;
        // The guest came back while this socket was away: nobody heard it.
        QTest::newRow("host whose guest left and another came: the call starts again")
            << "host"
            << "partner-left" << true << true;
        QTest::newRow("host whose guest dropped and came back: the call starts again")
            << "host"
            << "guest-disconnected" << true << true;
        QTest::newRow("after the end: nothing") << "guest"
                                                << "room-ended" << true << false;
    }
    // The learner's own socket came back: the partner, told so by the server, builds its
    // connection again, and so does this side; what was relayed meanwhile is lost. A host that
    // waits for its guest asks the room first.
    void aSocketThatComesBackStartsTheCallAgain()
    {
        QFETCH(QString, role);
        QFETCH(QString, before);
        QFETCH(bool, guestInRoom);
        QFETCH(bool, restarts);
        Fixture f;
        f.configure(roleNamed(role));
        f.partnerArrives();
        Fixture::settle();
        QVERIFY(f.state().isRemoteStreamReady);
        if (!before.isEmpty())
            f.deliver(eventNamed(before));
        Fixture::settle();
        f.repository->guestIn = guestInRoom;
        const int connections = int(f.engine->connections().size());
        const int offers = f.count("offer ");
        const int joins = f.count("join-room");
        f.socket->channels->deliverReconnected();
        Fixture::settle();
        QTRY_VERIFY_WITH_TIMEOUT(!f.state().isLoadingMedia, 5000);
        QCOMPARE(int(f.engine->connections().size()), connections + (restarts ? 1 : 0));
        QCOMPARE(f.count("offer "), offers + (restarts && role == QLatin1String("host") ? 1 : 0));
        QCOMPARE(f.count("join-room"), joins + (restarts && role == QLatin1String("guest") ? 1 : 0));
        if (restarts) {
            QVERIFY(f.state().isLocalStreamReady);
            QVERIFY(!f.state().isWaitingForGuestReconnect);
            QCOMPARE(f.count("shuffle-topic"), role == QLatin1String("host") ? 1 : 0); // no second topic
        } else if (role == QLatin1String("host")) {
            QVERIFY(f.state().isWaitingForGuestReconnect);
        }
    }

    // A host waiting for its guest whose socket came back asks the room again while the answer
    // does not show the host in it yet (the answer may be older than its join), then follows it.
    void aHostBackAsksTheRoomUntilItShowsTheHost()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::host);
        f.partnerArrives();
        Fixture::settle();
        f.deliver(eventNamed("guest-disconnected"));
        f.repository->answersWithoutHost = 2;
        f.repository->calls.clear();
        const int offers = f.count("offer ");
        f.socket->channels->deliverReconnected();
        Fixture::settle();
        QCOMPARE(f.repository->calls, QStringList{"status " + notifierRoom});
        f.clock.advance(SpeakingPeerCallNotifier::guestLookupRetry);
        Fixture::settle();
        QCOMPARE(f.repository->calls.size(), 2);
        QCOMPARE(f.count("offer "), offers);
        QVERIFY(f.state().isWaitingForGuestReconnect);
        f.clock.advance(SpeakingPeerCallNotifier::guestLookupRetry);
        Fixture::settle();
        QCOMPARE(f.repository->calls.size(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(f.count("offer "), offers + 1, 5000);
        QVERIFY(!f.state().isWaitingForGuestReconnect);
        // The room answered: no more questions.
        f.clock.advance(SpeakingPeerCallNotifier::guestLookupRetry * 3);
        Fixture::settle();
        QCOMPARE(f.repository->calls.size(), 3);
    }

    // "already-in-room" makes the host join again once per page, however often it comes.
    void alreadyInRoomRejoinsTheHostOnce()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::host);
        QCOMPARE(f.count("join-room"), 1);
        f.deliver(eventNamed("already-in-room"));
        QTRY_COMPARE_WITH_TIMEOUT(f.count("join-room"), 2, 5000);
        f.notifier->clearNavigationIntent();
        f.deliver(eventNamed("already-in-room"));
        f.deliver(eventNamed("already-in-room"));
        Fixture::settle();
        QCOMPARE(f.state().infoMessageKey, QStringLiteral("speakingPeerAlreadyInRoom"));
        QCOMPARE(f.count("join-room"), 2);
    }

    // How the partner's tracks move the counts, the flags and the revision.
    void partnerMediaRevision()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::guest);
        // Without a partner stream no video transmits: the first sync already counts that.
        QVERIFY(!f.state().isRemoteVideoEnabled);
        const int initial = f.state().remoteMediaRevision;
        f.client->showRemote(fakeStream(QStringLiteral("p"), 1, 2));
        QCOMPARE(f.state().remoteMediaRevision, initial + 1);
        QCOMPARE(f.state().remoteVideoTrackCount, 2);

        // Two transmitting video tracks become one: the count falls, nothing else changes.
        f.client->showRemote(fakeStream(QStringLiteral("p"), 1, 1));
        QCOMPARE(f.state().remoteVideoTrackCount, 1);
        QCOMPARE(f.state().remoteMediaRevision, initial + 1);
        QVERIFY(f.state().isRemoteVideoEnabled);
        // The second comes back.
        f.client->showRemote(fakeStream(QStringLiteral("p"), 1, 2));
        QCOMPARE(f.state().remoteMediaRevision, initial + 2);
        // The only video track goes away.
        f.client->showRemote(fakeStream(QStringLiteral("p"), 1, 0));
        QCOMPARE(f.state().remoteVideoTrackCount, 0);
        QVERIFY(!f.state().isRemoteVideoEnabled);
        QCOMPARE(f.state().remoteMediaRevision, initial + 3);

        // The partner's only audio track reports mute: found by the mute callback.
        auto stream = fakeStream(QStringLiteral("q"), 0, 1);
        auto audio = fakeTrack(QStringLiteral("q-a0"), WebRtcTrackKind::audio);
        stream->addTrack(audio);
        f.client->showRemote(stream);
        QVERIFY(f.state().isRemoteMicEnabled);
        const int revision = f.state().remoteMediaRevision;
        audio->setMutedByEngine(true);
        QVERIFY(!f.state().isRemoteMicEnabled);
        QCOMPARE(f.state().remoteMediaRevision, revision + 1);

        // A sync that finds the same values writes nothing; the poll runs while the stream is ready.
        QSignalSpy changes(f.notifier.get(), &SpeakingPeerCallNotifier::stateChanged);
        f.clock.advance(SpeakingPeerCallNotifier::remoteMediaPoll * 5);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(f.clock.pendingTimerCount(), 2); // the poll and the expiry watch
        f.client->showRemote(nullptr);
        QVERIFY(!f.state().isRemoteStreamReady);
        QCOMPARE(f.clock.pendingTimerCount(), 1);
    }

    // The host waits for a guest who dropped: the old connection's stream falling silent (its
    // tracks muted, the stream announced again) keeps the wait text, not a partner with both off.
    void theDroppedGuestsOldStreamIsNoPartner()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::host);
        auto stream = fakeStream(QStringLiteral("p"), 0, 1);
        auto audio = fakeTrack(QStringLiteral("p-a0"), WebRtcTrackKind::audio);
        stream->addTrack(audio);
        f.client->showRemote(stream);
        Fixture::settle();
        QVERIFY(f.state().isRemoteStreamReady);
        f.deliver(eventNamed("guest-disconnected"));
        Fixture::settle();
        QVERIFY(f.state().isWaitingForGuestReconnect);
        audio->setMutedByEngine(true);
        for (const auto &video : stream->videoTracks())
            std::static_pointer_cast<test::FakeWebRtcTrack>(video)->setMutedByEngine(true);
        f.client->showRemote(stream);
        f.clock.advance(SpeakingPeerCallNotifier::remoteMediaPoll * 3);
        QVERIFY(!f.state().isRemoteStreamReady);
        QCOMPARE(f.notifier->partnerAwaitingTextId(), QStringLiteral("speakingPeerWaitingForPartnerReturn"));
    }

    void deviceControls()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::guest);
        f.notifier->toggleVideo();
        QVERIFY(!f.state().isVideoEnabled);
        f.notifier->flipCamera(); // does nothing while the video is off
        Fixture::settle();
        QVERIFY(f.state().useFrontCamera);
        QVERIFY(f.engine->cameraSwitches().isEmpty());
        f.notifier->toggleVideo();
        f.notifier->flipCamera();
        Fixture::settle();
        QVERIFY(!f.state().useFrontCamera);
        QCOMPARE(f.engine->cameraSwitches().size(), 1);
        f.notifier->toggleMic();
        QVERIFY(!f.state().isMicEnabled);

        // A platform without a loudspeaker switch: the toggle flips back.
        f.engine->setSpeakerphoneSupported(false);
        f.notifier->toggleSpeaker();
        QTRY_VERIFY_WITH_TIMEOUT(f.state().isSpeakerOn, 5000);
    }

    // A missing device is kept as a state the page shows, its switch stays off and cannot be
    // turned on; with neither device the call still starts and offers. A later start (the partner
    // came back) tries again: a device that is there again clears its text, its switch stays off.
    void missingDevicesShowAsSwitchedOff_data()
    {
        QTest::addColumn<bool>("cameraMissing");
        QTest::addColumn<bool>("microphoneMissing");
        QTest::newRow("no camera") << true << false;
        QTest::newRow("no microphone") << false << true;
        QTest::newRow("neither") << true << true;
    }
    void missingDevicesShowAsSwitchedOff()
    {
        QFETCH(bool, cameraMissing);
        QFETCH(bool, microphoneMissing);
        Fixture f;
        f.engine->setCameraMissing(cameraMissing);
        f.engine->setMicrophoneMissing(microphoneMissing);
        f.configure(SpeakingPeerSignalingRole::host);
        QVERIFY(!f.state().isLoadingMedia);
        QVERIFY(!f.state().hasMediaFailed);
        QCOMPARE(f.state().isCameraUnavailable, cameraMissing);
        QCOMPARE(f.state().isMicrophoneUnavailable, microphoneMissing);
        QCOMPARE(f.state().isVideoEnabled, !cameraMissing);
        QCOMPARE(f.state().isMicEnabled, !microphoneMissing);
        QCOMPARE(f.count("offer "), 1);
        f.notifier->toggleMic();
        f.notifier->toggleVideo();
        QCOMPARE(f.state().isVideoEnabled, false);
        QCOMPARE(f.state().isMicEnabled, false);

        f.engine->setCameraMissing(false);
        f.engine->setMicrophoneMissing(false);
        f.partnerArrives();
        Fixture::settle();
        f.deliver(eventNamed("partner-left"));
        Fixture::settle();
        f.deliver(eventNamed("guest-joined"));
        QTRY_COMPARE_WITH_TIMEOUT(f.count("offer "), 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!f.state().isLoadingMedia, 5000);
        QVERIFY(!f.state().isCameraUnavailable);
        QVERIFY(!f.state().isMicrophoneUnavailable);
        QVERIFY(!f.state().isMicEnabled);
        QVERIFY(!f.state().isVideoEnabled);
        f.notifier->toggleMic();
        f.notifier->toggleVideo();
        Fixture::settle();
        QVERIFY(f.state().isMicEnabled && f.state().isVideoEnabled);
        // Both were captured at the restart, though switched off: turning them on sends them.
        const auto local = f.notifier->localMediaStream();
        QVERIFY(local);
        QCOMPARE(local->audioTracks().size(), 1);
        QCOMPARE(local->videoTracks().size(), 1);
        QVERIFY(local->audioTracks().first()->enabled());
        QVERIFY(local->videoTracks().first()->enabled());
    }

    // A device or encoder that breaks down during the call is shown as a missing one; the
    // connection's own media failing is said as a failed start.
    void mediaThatBreaksDownMidCall_data()
    {
        QTest::addColumn<int>("kind"); // -1: the connection's own
        QTest::newRow("microphone") << int(WebRtcTrackKind::audio);
        QTest::newRow("camera") << int(WebRtcTrackKind::video);
        QTest::newRow("the connection") << -1;
    }
    void mediaThatBreaksDownMidCall()
    {
        QFETCH(int, kind);
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::guest);
        const std::optional<WebRtcTrackKind> failed
            = kind < 0 ? std::nullopt : std::optional<WebRtcTrackKind>(WebRtcTrackKind(kind));
        f.engine->lastConnection()->emitMediaError({failed, QStringLiteral("device busy")});
        QCOMPARE(f.state().isMicrophoneUnavailable, failed == WebRtcTrackKind::audio);
        QCOMPARE(f.state().isMicEnabled, failed != WebRtcTrackKind::audio);
        QCOMPARE(f.state().isCameraUnavailable, failed == WebRtcTrackKind::video);
        QCOMPARE(f.state().isVideoEnabled, failed != WebRtcTrackKind::video);
        QCOMPARE(f.state().hasMediaFailed, !failed.has_value());
        QCOMPARE(f.notifier->partnerAwaitingTextId(),
            failed ? QStringLiteral("speakingPeerEstablishingConnection")
                   : QStringLiteral("speakingPeerCallMediaFailed"));
    }

    // What the partner sends decides the badges: no audio track is a silent partner, and a
    // connection without any track is a partner with both devices off (not one still connecting).
    void thePartnersMissingDevicesShowAsOff_data()
    {
        QTest::addColumn<int>("audio");
        QTest::addColumn<int>("video");
        QTest::newRow("no microphone") << 0 << 1;
        QTest::newRow("no camera") << 1 << 0;
        QTest::newRow("neither") << 0 << 0;
    }
    void thePartnersMissingDevicesShowAsOff()
    {
        QFETCH(int, audio);
        QFETCH(int, video);
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::host);
        f.client->showRemote(fakeStream(QStringLiteral("partner"), audio, video));
        Fixture::settle();
        QVERIFY(f.state().isRemoteStreamReady);
        QVERIFY(f.notifier->partnerAwaitingTextId().isEmpty());
        QCOMPARE(f.state().isRemoteMicEnabled, audio > 0);
        QCOMPARE(f.state().isRemoteVideoEnabled, video > 0);
        QCOMPARE(f.count("shuffle-topic"), 1);
    }

    // When "partner-left" stops the host's media, its own stream goes too and the page is told,
    // so the inset does not keep the camera's last frame.
    void partnerLeftEndsTheHostsOwnStream()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::host);
        f.partnerArrives();
        Fixture::settle();
        QVERIFY(f.state().isLocalStreamReady);
        QVERIFY(f.notifier->localMediaStream());
        QSignalSpy streams(f.notifier.get(), &SpeakingPeerCallNotifier::mediaStreamsChanged);
        f.deliver(eventNamed("partner-left"));
        Fixture::settle();
        QVERIFY(!f.state().isLocalStreamReady);
        QVERIFY(!f.notifier->localMediaStream());
        QVERIFY(!streams.isEmpty());
    }

    // Three quick presses while a request runs: the running one, then one with the last wish.
    void quickSpeakerPressesCollapse()
    {
        Fixture f;
        QList<bool> requests;
        bool open = false;
        f.notifier->setSpeakerphoneSwitch([&](bool enabled) -> QCoro::Task<bool> {
            requests << enabled;
            // Held until the test opens it (polled: a private signal's queued argument is null,
            // which the undefined-behaviour checker refuses).
            while (!open)
                co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            co_return true;
        });
        f.notifier->toggleSpeaker(); // off: runs
        f.notifier->toggleSpeaker(); // on
        f.notifier->toggleSpeaker(); // off: the last wish
        QCOMPARE(requests, QList<bool>{false});
        open = true;
        QTRY_COMPARE_WITH_TIMEOUT(requests, (QList<bool>{false, false}), 5000);
        Fixture::settle();
        QCOMPARE(requests.size(), 2);
        QVERIFY(!f.state().isSpeakerOn);
    }

    void expiryWarningAndEnd()
    {
        Fixture f;
        f.repository->expiresAt = start.addSecs(301);
        f.configure(SpeakingPeerSignalingRole::guest);
        // In a call: a guest that never connects ends earlier, on its connecting bound.
        f.partnerArrives();
        Fixture::settle();
        QVERIFY(!f.state().showExpiryWarning);
        f.clock.advance(1000);
        QVERIFY(f.state().showExpiryWarning);
        QCOMPARE(f.count("leave-room"), 0);
        // The page leaves on the first state that asks it to: the text must be in that one.
        std::optional<QString> textOnLeaving;
        QObject::connect(f.notifier.get(), &SpeakingPeerCallNotifier::stateChanged, f.notifier.get(), [&] {
            if (f.state().shouldNavigateToEntry && !textOnLeaving)
                textOnLeaving = f.state().feedbackMessageKey.value_or(QStringLiteral("<none>"));
        });
        f.clock.advance(300 * 1000);
        QTRY_VERIFY_WITH_TIMEOUT(f.state().feedbackMessageKey.has_value(), 5000);
        QCOMPARE(f.state().feedbackMessageKey, QStringLiteral("speakingPeerSessionExpired"));
        QCOMPARE(textOnLeaving, QStringLiteral("speakingPeerSessionExpired"));
        QVERIFY(f.state().shouldNavigateToEntry);
        QCOMPARE(f.count("leave-room"), 1);
        QVERIFY(f.repository->calls.contains("forget " + notifierRoom));
        QVERIFY(f.repository->calls.contains("forget visited"));
    }

    // An expiry already past when the watch starts: the call leaves at once, the timer's next tick
    // does nothing more.
    void anExpiryAlreadyPastLeavesOnce()
    {
        Fixture f;
        f.repository->expiresAt = start.addSecs(-5);
        f.configure(SpeakingPeerSignalingRole::host);
        QTRY_VERIFY_WITH_TIMEOUT(f.state().shouldNavigateToEntry, 5000);
        QCOMPARE(f.state().feedbackMessageKey, QStringLiteral("speakingPeerSessionExpired"));
        f.clock.advance(3000);
        Fixture::settle();
        QCOMPARE(f.count("leave-room"), 1);
        QVERIFY(!f.repository->calls.contains("forget visited")); // the host keeps no visited room
    }

    void aFailedStatusStartsNoWatch()
    {
        Fixture f;
        f.repository->expiresAt.reset();
        // As host: a guest's call also has the bound on its connecting.
        f.configure(SpeakingPeerSignalingRole::host);
        QVERIFY(!f.state().expiresAt);
        QCOMPARE(f.clock.pendingTimerCount(), 0);
    }

    // A guest's call that brings no partner within the bound leaves the room with a text and goes
    // back to the hub; a call whose partner came, a guest waiting for a host who dropped (the
    // room ends that wait) and a host waiting for its guest are left alone.
    void aGuestsCallThatNeverConnectsEnds_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("ends");
        QTest::newRow("guest, nobody comes") << "guest"
                                             << "" << true;
        QTest::newRow("guest, the partner comes") << "guest"
                                                  << "partner" << false;
        QTest::newRow("guest, the host dropped") << "guest"
                                                 << "host-disconnected" << false;
        QTest::newRow("host, nobody comes") << "host"
                                            << "" << false;
    }
    void aGuestsCallThatNeverConnectsEnds()
    {
        QFETCH(QString, role);
        QFETCH(QString, meanwhile);
        QFETCH(bool, ends);
        Fixture f;
        f.configure(roleNamed(role));
        if (meanwhile == QLatin1String("partner"))
            f.partnerArrives();
        else if (!meanwhile.isEmpty())
            f.deliver(eventNamed(meanwhile));
        Fixture::settle();
        f.clock.advance(SpeakingPeerCallNotifier::guestConnectBound - std::chrono::milliseconds(1));
        Fixture::settle();
        QVERIFY(!f.state().shouldNavigateToEntry);
        f.clock.advance(1);
        if (ends) {
            QTRY_VERIFY_WITH_TIMEOUT(f.state().shouldNavigateToEntry, 5000);
            QCOMPARE(f.state().feedbackMessageKey, QStringLiteral("speakingPeerCallJoinFailed"));
            QCOMPARE(f.count("leave-room"), 1);
            QVERIFY(f.repository->calls.contains("forget visited"));
            QCOMPARE(speakingPeerCallMessageTextId(f.state().feedbackMessageKey),
                std::optional<QString>(QStringLiteral("speakingPeerCallJoinFailed")));
        } else {
            f.clock.advance(SpeakingPeerCallNotifier::guestConnectBound);
            Fixture::settle();
            QVERIFY(!f.state().shouldNavigateToEntry);
            QCOMPARE(f.count("leave-room"), 0);
        }
    }

    // What the call meets is logged only when its category is asked for, and never with the room
    // id (the invitation's secret) that a request path carries.
    void failuresAreLoggedOnlyWhenAskedForAndWithoutTheRoom()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Peer call")));
        {
            Fixture f;
            f.repository->expiresAt.reset();
            f.configure(SpeakingPeerSignalingRole::guest);
        }
        QLoggingCategory::setFilterRules(QStringLiteral("vesk.speaking_peer.pages.warning=true"));
        QTest::ignoreMessage(
            QtWarningMsg, "Peer call: no room status for the expiry: GET /api/speaking/rooms/<room> failed");
        {
            Fixture f;
            f.repository->expiresAt.reset();
            f.configure(SpeakingPeerSignalingRole::guest);
        }
        QLoggingCategory::setFilterRules(QString());
    }

    // Leaving sends "leave-room", stops the media and forgets the room; without a room only the
    // media stops. A failing "leave-room" or media stop never keeps the learner in the call.
    void leaving_data()
    {
        QTest::addColumn<bool>("withRoom");
        QTest::addColumn<bool>("failures");
        QTest::newRow("room") << true << false;
        QTest::newRow("no room id") << false << false;
        QTest::newRow("leave-room and stop fail") << true << true;
    }
    void leaving()
    {
        QFETCH(bool, withRoom);
        QFETCH(bool, failures);
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::guest, withRoom ? std::optional<QString>(notifierRoom) : std::nullopt);
        f.socket->failLeave = failures;
        f.client->failStop = failures;
        const int stops = f.client->stops;
        awaitTask(f.notifier->leaveSession());
        QVERIFY(f.state().shouldNavigateToEntry);
        QVERIFY(!f.state().isLoadingMedia);
        QVERIFY(!f.state().isLocalStreamReady);
        QVERIFY(!f.state().feedbackMessageKey);
        QCOMPARE(f.client->stops, stops + 1);
        QCOMPARE(f.count("leave-room"), withRoom ? 1 : 0);
        QCOMPARE(f.repository->calls.contains("forget " + notifierRoom), withRoom);
        QCOMPARE(f.repository->calls.contains("forget visited"), withRoom);
    }

    // Once the call has ended, nothing moves it any more.
    void afterTheEndNothingActs()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::host);
        awaitTask(f.notifier->leaveSession());
        const SpeakingPeerCallState ended = f.state();
        awaitTask(f.notifier->shuffleTopic());
        QCOMPARE(f.count("shuffle-topic"), 0);
        QCOMPARE(f.state(), ended);
    }

    void disposingKeepsTheRoom()
    {
        Fixture f;
        f.configure(SpeakingPeerSignalingRole::host);
        const int stops = f.client->stops;
        f.notifier.reset();
        Fixture::settle();
        QTRY_COMPARE_WITH_TIMEOUT(f.client->stops, stops + 1, 5000);
        QCOMPARE(f.count("leave-room"), 0);
        QVERIFY(f.repository->calls.filter("forget").isEmpty());
        QCOMPARE(f.clock.pendingTimerCount(), 0);
    }

    // What the page does on each change: notices for a partner who is back, notices for a new
    // key, the way back to the hub with the ending's text (none for a key without one).
    void pageReactions_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("navigate");
        QTest::newRow("partner back") << "guestBack"
                                      << "speakingPeerCallPartnerBack"
                                      << "" << false;
        QTest::newRow("host back") << "hostBack"
                                   << "speakingPeerHostReconnected"
                                   << "" << false;
        QTest::newRow("wait ends with the call") << "guestWaitEnds"
                                                 << ""
                                                 << "speakingPeerSessionEnded" << true;
        QTest::newRow("room full") << "roomFull"
                                   << ""
                                   << "speakingPeerRoomFull" << true;
        QTest::newRow("left without a text") << "authRequired"
                                             << ""
                                             << "" << true;
        QTest::newRow("already in room") << "alreadyInRoom"
                                         << ""
                                         << "speakingPeerAlreadyInRoom" << false;
        QTest::newRow("nothing") << "same"
                                 << ""
                                 << "" << false;
        // The page's clear after the learner left (or the call ended) while waiting also drops the
        // wait flag: nobody came back.
        QTest::newRow("left while waiting for the guest") << "clearAfterLeaveGuestWait"
                                                          << ""
                                                          << "" << false;
        QTest::newRow("left while waiting for the host") << "clearAfterLeaveHostWait"
                                                         << ""
                                                         << "" << false;
        QTest::newRow("a notice cleared while waiting") << "clearAfterNotice"
                                                        << ""
                                                        << "" << false;
    }
    void pageReactions()
    {
        QFETCH(QString, change);
        SpeakingPeerCallState previous;
        SpeakingPeerCallState next;
        if (change == QLatin1String("guestBack")) {
            previous.isWaitingForGuestReconnect = true;
        } else if (change == QLatin1String("hostBack")) {
            previous.isWaitingForHostReconnect = true;
        } else if (change == QLatin1String("guestWaitEnds")) {
            previous.isWaitingForGuestReconnect = true;
            next.shouldNavigateToEntry = true;
            next.feedbackMessageKey = QStringLiteral("speakingPeerSessionEnded");
        } else if (change == QLatin1String("roomFull")) {
            next.shouldNavigateToEntry = true;
            next.feedbackMessageKey = QStringLiteral("speakingPeerRoomFull");
        } else if (change == QLatin1String("authRequired")) {
            next.shouldNavigateToEntry = true;
            next.feedbackMessageKey = QStringLiteral("speakingPeerAuthRequired");
        } else if (change == QLatin1String("alreadyInRoom")) {
            next.infoMessageKey = QStringLiteral("speakingPeerAlreadyInRoom");
        } else if (change == QLatin1String("clearAfterLeaveGuestWait")) {
            previous.isWaitingForGuestReconnect = true;
            previous.shouldNavigateToEntry = true;
        } else if (change == QLatin1String("clearAfterLeaveHostWait")) {
            previous.isWaitingForHostReconnect = true;
            previous.shouldNavigateToEntry = true;
        } else if (change == QLatin1String("clearAfterNotice")) {
            previous.isWaitingForGuestReconnect = true;
            previous.infoMessageKey = QStringLiteral("speakingPeerAlreadyInRoom");
        }
        const auto reactions = speakingPeerCallPageReactions(previous, next);
        QString success;
        QString info;
        bool navigate = false;
        for (const auto &reaction : reactions) {
            success += reaction.successKey.value_or(QString());
            info += reaction.infoKey.value_or(QString());
            navigate = navigate || reaction.navigateToEntry;
            if (reaction.infoKey || reaction.navigateToEntry)
                QVERIFY(reaction.clearIntent);
        }
        QTEST(success, "success");
        QTEST(info, "info");
        QTEST(navigate, "navigate");
    }
};

QTEST_GUILESS_MAIN(TestSpeakingPeerCallNotifier)
#include "tst_speaking_peer_call_notifier.moc"
