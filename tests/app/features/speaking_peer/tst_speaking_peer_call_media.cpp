// The media side of a peer call over the scripted WebRTC engine and a recording room socket: the
// peer-connection client (early candidates, the remote stream merge, capture constraints,
// switches, dispose), the signalling role guard, the call media service's offer/answer exchange
// and its host offer retry, and the media stream rules.

#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/services/speaking_peer_call_media_service.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"
#include "features/speaking_peer/utils/speaking_peer_media_stream_state.h"

#include "recording_peer_socket.h"
#include "support/await_task.h"
#include "support/fake_webrtc.h"

#include <QCoroSignal>
#include <QtTest>

using namespace vesk;
using vesk::platform::WebRtcTrackKind;
using vesk::test::awaitTask;
using vesk::test::fakeStream;
using vesk::test::fakeTrack;
using vesk::test::FakeWebRtc;
using vesk::test::RecordingSocket;

namespace {

// Two distinct ids, so that a test can tell what belongs to the call's room from what belongs to
// another.
const QString room = QStringLiteral("2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f60");
const QString otherRoom = QStringLiteral("9d3e1f00-1111-4abc-8def-0123456789ab");

// Only the text varies between candidates; the other two fields stay the same, so the tests tell
// candidates apart by their text.
SpeakingPeerIceCandidate candidate(const QString &text)
{
    return {text, QStringLiteral("0"), 0};
}

// Holds the ICE server fetch until opened, so that events can arrive during it.
class Gate final : public QObject {
    Q_OBJECT
public:
    // The flag is cleared before the signal goes out: a fetch already suspended on opened() is
    // resumed by the emit, and one that begins later finds the gate open and does not wait for a
    // signal that has passed.
    void open()
    {
        closed = false;
        Q_EMIT opened();
    }
    bool closed = false;
Q_SIGNALS:
    void opened();
};

// A call media service over the fake engine, the recording socket and a real signalling service.
// Tests drive it from both ends: the engine shows what reached the peer connection, and the socket
// shows what went to the room and brings in the partner's events. The callbacks given to the
// service capture this, so a fixture must not be copied or moved to another place while its
// service can still call them.
struct CallFixture {
    CallFixture()
    {
        client = std::make_shared<SpeakingRoomWebRtcClient>(*engine);
        signaling = std::make_shared<SpeakingPeerSignalingService>(socket);
        service = std::make_unique<SpeakingPeerCallMediaService>(
            client, signaling, socket,
            [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(token); },
            [this]() -> QCoro::Task<QList<QVariantMap>> {
                // Counted before the wait, so a test can see that the fetch has begun while the
                // gate still holds it.
                ++iceFetches;
                if (iceGate->closed)
                    co_await qCoro(iceGate.get(), &Gate::opened);
                co_return QList<QVariantMap>{{{QStringLiteral("urls"), QStringLiteral("stun:10.0.0.1:3478")}}};
            });
    }
    QCoro::Task<SpeakingPeerCallMediaStart> start(SpeakingPeerSignalingRole role, const QString &roomId)
    {
        // Microphone and camera are both on here; tests about the switches call startCall
        // themselves. "Ana" is the display name that ends a guest's join-room line.
        return service->startCall(true, QStringLiteral("Ana"), role, roomId, true, true);
    }
    QCoro::Task<SpeakingPeerCallMediaStart> start(SpeakingPeerSignalingRole role) { return start(role, room); }

    std::shared_ptr<FakeWebRtc> engine = std::make_shared<FakeWebRtc>();
    std::shared_ptr<RecordingSocket> socket = std::make_shared<RecordingSocket>();
    std::shared_ptr<SpeakingRoomWebRtcClient> client;
    std::shared_ptr<SpeakingPeerSignalingService> signaling;
    std::unique_ptr<Gate> iceGate = std::make_unique<Gate>();
    // Read at the moment the service asks for it, so a test can change it after construction and
    // before the start. With this value a guest's connect is recorded as "connect access-1".
    std::optional<QString> token = QStringLiteral("access-1");
    int iceFetches = 0;
    // Declared last and therefore destroyed first, while the token, the gate and the counter that
    // its callbacks use still exist.
    std::unique_ptr<SpeakingPeerCallMediaService> service;
};

SpeakingPeerSocketEvent offerEvent(const QString &sdp)
{
    return SpeakingPeerOfferReceivedEvent{{QStringLiteral("offer"), sdp}};
}

SpeakingPeerSocketEvent answerEvent(const QString &sdp)
{
    return SpeakingPeerAnswerReceivedEvent{{QStringLiteral("answer"), sdp}};
}

// The refusal that makes a host offer again. The key decides this, not the event type: a
// signalling error with another key brings no retry.
SpeakingPeerSocketEvent noGuestReady()
{
    return SpeakingPeerSignalingErrorEvent{QStringLiteral("speakingPeerSignalingNoGuestReady")};
}

} // namespace

// Each test builds its own engine, client or fixture, so no state passes from one slot to the next
// and they can run alone. The tests go from the peer-connection client through the signalling
// guard to the whole call service, and end with the free functions on streams.
class TestSpeakingPeerCallMedia : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clientConfiguresTheConnectionAndQueuesEarlyCandidates()
    {
        FakeWebRtc engine;
        SpeakingRoomWebRtcClient client(engine);
        // Before initialize() there is no connection to make an offer on, and the client must say
        // so with a state error.
        QVERIFY_THROWS_EXCEPTION(SpeakingPeerStateError, awaitTask(client.createOffer()));
        awaitTask(client.initialize({{{QStringLiteral("urls"), QStringLiteral("stun:a")}}}));
        const auto connection = engine.lastConnection();
        QCOMPARE(connection->configuration().value("sdpSemantics").toString(), QStringLiteral("unified-plan"));
        QCOMPARE(connection->configuration().value("iceCandidatePoolSize").toInt(), 4);
        QCOMPARE(connection->configuration().value("iceServers").toList().size(), 1);

        // Before the remote description: queued, in order; a refused description keeps them queued.
        awaitTask(client.addIceCandidate(candidate("c1")));
        // The fake refuses the text "bad" only when the candidate is applied, so in the queue it
        // counts like the others: three are pending until a description is accepted, then c1 and
        // c2 are applied.
        awaitTask(client.addIceCandidate(candidate("bad")));
        awaitTask(client.addIceCandidate(candidate("c2")));
        QVERIFY(connection->appliedCandidates().isEmpty());
        // The sdp "reject" makes the fake connection refuse the description. The client may then
        // neither count it as set nor empty its queue, because a connection cannot take candidates
        // without a remote description and they would be lost for the next attempt.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
            awaitTask(client.setRemoteDescription({QStringLiteral("offer"), QStringLiteral("reject")})));
        QCOMPARE(client.pendingRemoteCandidateCount(), 3);
        QVERIFY(!client.hasRemoteDescription());

        awaitTask(client.setRemoteDescription({QStringLiteral("offer"), QStringLiteral("o1")}));
        QCOMPARE(client.pendingRemoteCandidateCount(), 0);
        // The refused candidate is dropped without failing the others.
        QCOMPARE(connection->appliedCandidates().size(), 2);
        QCOMPARE(connection->appliedCandidates().at(0).candidate, QStringLiteral("c1"));
        QCOMPARE(connection->appliedCandidates().at(1).candidate, QStringLiteral("c2"));
        // After it: applied at once.
        awaitTask(client.addIceCandidate(candidate("c3")));
        QCOMPARE(connection->appliedCandidates().size(), 3);

        // Local candidates go out, empty ones never.
        QList<SpeakingPeerIceCandidate> local;
        connect(&client, &SpeakingPeerWebRtcClient::iceCandidate, this,
            [&](const SpeakingPeerIceCandidate &c) { local.append(c); });
        // In WebRTC an empty candidate text marks the end of gathering, so it holds nothing the
        // partner could add. Of the two emitted here only the second may come out of the client.
        connection->emitIceCandidate({QString(), std::nullopt, std::nullopt});
        connection->emitIceCandidate({QStringLiteral("candidate:1"), QStringLiteral("0"), 0});
        QCOMPARE(local.size(), 1);
        QCOMPARE(local.first().sdpMLineIndex, std::optional<int>(0));
    }

    // The plain case beside the queue test: an empty server list is accepted, and a description
    // that arrives with nothing queued is simply set.
    void clientWithNoQueuedCandidatesAppliesNothing()
    {
        FakeWebRtc engine;
        SpeakingRoomWebRtcClient client(engine);
        awaitTask(client.initialize({}));
        awaitTask(client.setRemoteDescription({QStringLiteral("answer"), QStringLiteral("a1")}));
        QVERIFY(client.hasRemoteDescription());
        QVERIFY(engine.lastConnection()->appliedCandidates().isEmpty());
    }

    // Streams are compared by weight, with video 2 and audio 1, and only a strictly heavier
    // newcomer replaces the held one. One audio and one video against the same is 3 to 3, so the
    // held stream stays; a video against an audio is 2 to 1 and replaces it; audio with video
    // against a lone video is 3 to 2 and replaces it. Two audio tracks do not exceed the 2 of one
    // video.
    void remoteStreamMerge_data()
    {
        QTest::addColumn<int>("heldAudio");
        QTest::addColumn<int>("heldVideo");
        QTest::addColumn<int>("newAudio");
        QTest::addColumn<int>("newVideo");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("a tie keeps the held stream") << 1 << 1 << 1 << 1 << false;
        QTest::newRow("video (2) replaces audio (1)") << 1 << 0 << 0 << 1 << true;
        QTest::newRow("two audio do not replace one video") << 0 << 1 << 2 << 0 << false;
        QTest::newRow("audio and video replace video") << 0 << 1 << 1 << 1 << true;
    }
    void remoteStreamMerge()
    {
        QFETCH(int, heldAudio);
        QFETCH(int, heldVideo);
        QFETCH(int, newAudio);
        QFETCH(int, newVideo);
        QFETCH(bool, replaced);
        FakeWebRtc engine;
        SpeakingRoomWebRtcClient client(engine);
        awaitTask(client.initialize({}));
        const auto connection = engine.lastConnection();
        const auto held = fakeStream(QStringLiteral("held"), heldAudio, heldVideo);
        const auto incoming = fakeStream(QStringLiteral("new"), newAudio, newVideo);
        int updates = 0;
        connect(&client, &SpeakingPeerWebRtcClient::remoteStreamChanged, this, [&] { ++updates; });
        // The held stream has to come first, since the client takes its first stream with nothing
        // to compare it to. Every row gives both streams at least one track, so first() never
        // meets an empty list.
        connection->emitTrack(held->getTracks().first(), {held});
        connection->emitTrack(incoming->getTracks().first(), {incoming});
        QCOMPARE(client.remoteStream(), replaced ? incoming : held);
        // Each track event announces the remote stream, also when the held one stays, so the count
        // is 2 in every row.
        QCOMPARE(updates, 2);
    }

    // Tracks reach the held stream by three ways: with the stream itself, with another object of
    // the same id, or with no stream at all. In each case remoteStream() must go on returning the
    // same object, since whoever shows it holds that pointer.
    void remoteTracksJoinTheHeldStream()
    {
        FakeWebRtc engine;
        SpeakingRoomWebRtcClient client(engine);
        awaitTask(client.initialize({}));
        const auto connection = engine.lastConnection();
        // A track without a stream before any stream is held is ignored.
        connection->emitTrack(fakeTrack(QStringLiteral("lone"), WebRtcTrackKind::audio), {});
        QVERIFY(!client.remoteStream());

        auto remote = std::make_shared<platform::WebRtcMediaStream>(QStringLiteral("r"));
        const auto audio = fakeTrack(QStringLiteral("r-a"), WebRtcTrackKind::audio);
        connection->emitTrack(audio, {remote});
        QCOMPARE(client.remoteStream(), remote);
        QCOMPARE(remote->audioTracks().size(), 1);
        // Another object with the same id gives its track to the held stream; a known id is not added twice.
        auto sameId = std::make_shared<platform::WebRtcMediaStream>(QStringLiteral("r"));
        connection->emitTrack(fakeTrack(QStringLiteral("r-v"), WebRtcTrackKind::video), {sameId});
        connection->emitTrack(audio, {remote});
        // Without a stream: added to the held one.
        connection->emitTrack(fakeTrack(QStringLiteral("x-a"), WebRtcTrackKind::audio), {});
        QCOMPARE(client.remoteStream(), remote);
        QCOMPARE(remote->videoTracks().size(), 1);
        // The two audio tracks are r-a and x-a: the second arrival of r-a adds nothing. The one
        // video track is r-v, moved over from the object with the same id.
        QCOMPARE(remote->audioTracks().size(), 2);

        // Connected again: the held stream is announced again.
        QSignalSpy updates(&client, &SpeakingPeerWebRtcClient::remoteStreamChanged);
        // The spy was made only now, so the announcements from the track events above are not in
        // its count.
        connection->emitConnectionState(platform::WebRtcConnectionState::connected);
        QCOMPARE(updates.size(), 1);
    }

    void captureConstraints_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("front");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("facing");
        QTest::newRow("front camera") << true << true << true << "user";
        QTest::newRow("back camera") << true << false << true << "environment";
        // With the video off the facing mode is not compared, so the "user" in this row only fills
        // the column.
        QTest::newRow("video off") << true << true << false << "user";
        QTest::newRow("audio off") << false << true << true << "user";
    }
    void captureConstraints()
    {
        QFETCH(bool, audio);
        QFETCH(bool, front);
        QFETCH(bool, video);
        QFETCH(QString, facing);
        FakeWebRtc engine;
        SpeakingRoomWebRtcClient client(engine);
        // Capturing needs a connection to hand the tracks to, so asking for it before initialize()
        // is a state error, as it is for an offer.
        QVERIFY_THROWS_EXCEPTION(SpeakingPeerStateError, awaitTask(client.startLocalMedia(audio, front, video)));
        awaitTask(client.initialize({}));
        awaitTask(client.startLocalMedia(audio, front, video));
        const auto asked = engine.captures().last();
        QCOMPARE(asked.audio, audio);
        QCOMPARE(asked.video, video);
        if (video)
            QCOMPARE(asked.facingMode, facing);
        // Every captured track is sent, in the stream's order.
        QCOMPARE(engine.lastConnection()->senderTracks(), client.localStream()->getTracks());
    }

    // Switched off before the media starts (the learner muted, and the call's media starts again
    // for a partner who came back): the track is off as the connection takes it, so nothing of
    // the device is sent. A new connection starts with both on.
    void switchesSetBeforeTheMediaHoldFromItsStart()
    {
        FakeWebRtc engine;
        SpeakingRoomWebRtcClient client(engine);
        awaitTask(client.initialize({}));
        awaitTask(client.setAudioEnabled(false));
        awaitTask(client.startLocalMedia(true, true, true));
        const auto local = client.localStream();
        QCOMPARE(engine.lastConnection()->senderTracks(), local->getTracks());
        // The fake notes each track's enabled state at the moment it is added, audio first, so
        // {false, true} is a muted microphone beside a live camera. Reading enabled() afterwards
        // would not show a track that was added switched on and muted a moment later.
        QCOMPARE(engine.lastConnection()->enabledWhenAdded(), (QList<bool>{false, true}));
        QVERIFY(!local->audioTracks().first()->enabled());

        // A new initialize() forgets the switches of the connection before it. The microphone was
        // off in the first round, yet it is on here, and only the camera switched off after this
        // call is off: {true, false}.
        awaitTask(client.initialize({}));
        awaitTask(client.setVideoEnabled(false));
        awaitTask(client.startLocalMedia(true, true, true));
        QCOMPARE(engine.lastConnection()->enabledWhenAdded(), (QList<bool>{true, false}));

        // No switch is touched this time, so the camera's off state from the round before must be
        // gone as well.
        awaitTask(client.initialize({}));
        awaitTask(client.startLocalMedia(true, true, true));
        QCOMPARE(engine.lastConnection()->enabledWhenAdded(), (QList<bool>{true, true}));
        awaitTask(client.dispose());
    }

    void switchesAndDispose()
    {
        FakeWebRtc engine;
        SpeakingRoomWebRtcClient client(engine);
        // Before local media: nothing happens and nothing fails.
        awaitTask(client.setAudioEnabled(false));
        awaitTask(client.setVideoEnabled(false));
        awaitTask(client.switchCamera());
        QVERIFY(engine.cameraSwitches().isEmpty());
        QVERIFY(!client.setSpeakerphoneEnabled(true));

        awaitTask(client.initialize({}));
        awaitTask(client.startLocalMedia(true, true, true));
        const auto local = client.localStream();
        awaitTask(client.setAudioEnabled(false));
        QVERIFY(!local->audioTracks().first()->enabled());
        QVERIFY(local->videoTracks().first()->enabled());
        awaitTask(client.setVideoEnabled(false));
        QVERIFY(!local->videoTracks().first()->enabled());
        awaitTask(client.switchCamera());
        QCOMPARE(engine.cameraSwitches().size(), 1);

        // The test keeps its own pointers to the connection and the local stream, because the
        // client lets go of its streams in dispose() and the checks below look at them afterwards.
        const auto connection = engine.lastConnection();
        auto remote = fakeStream(QStringLiteral("r"), 1, 1);
        connection->emitTrack(remote->audioTracks().first(), {remote});
        awaitTask(client.dispose());
        QVERIFY(connection->closed());
        for (const auto &track : local->getTracks())
            QVERIFY(track->stopped());
        // The partner's tracks are released, not stopped.
        QVERIFY(!remote->audioTracks().first()->stopped());
        QVERIFY(!client.localStream());
        QVERIFY(!client.remoteStream());
        // After dispose() the client is back where it was before initialize(): an offer fails with
        // the same state error instead of reaching the closed connection.
        QVERIFY_THROWS_EXCEPTION(SpeakingPeerStateError, awaitTask(client.createOffer()));

        // One client serves the next call.
        awaitTask(client.initialize({}));
        // Two connections in the engine's list show that initialize() opened a new one and did not
        // take up the closed one again.
        QCOMPARE(engine.connections().size(), 2);
        QVERIFY(engine.lastConnection()->hasHandlers());
    }

    // Offers and topic shuffles belong to the host, answers to the guest, and candidates to both.
    // The rows without a role show that a service whose role was not set refuses to send even what
    // either role may send.
    void roleGuard_data()
    {
        QTest::addColumn<int>("role"); // -1 none, 0 host, 1 guest
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("host offers") << 0 << "offer" << true;
        QTest::newRow("guest may not offer") << 1 << "offer" << false;
        QTest::newRow("guest answers") << 1 << "answer" << true;
        QTest::newRow("host may not answer") << 0 << "answer" << false;
        QTest::newRow("host candidate") << 0 << "ice-candidate" << true;
        QTest::newRow("guest candidate") << 1 << "ice-candidate" << true;
        QTest::newRow("no role, no candidate") << -1 << "ice-candidate" << false;
        QTest::newRow("host shuffles") << 0 << "shuffle-topic" << true;
        QTest::newRow("guest may not shuffle") << 1 << "shuffle-topic" << false;
        QTest::newRow("no role, no offer") << -1 << "offer" << false;
    }
    void roleGuard()
    {
        QFETCH(int, role);
        QFETCH(QString, operation);
        QFETCH(bool, allowed);
        auto socket = std::make_shared<RecordingSocket>();
        SpeakingPeerSignalingService signaling(socket);
        // For -1 setRole is not called at all, which leaves the service in its initial state
        // without a role.
        if (role >= 0)
            signaling.setRole(role == 0 ? SpeakingPeerSignalingRole::host : SpeakingPeerSignalingRole::guest);
        const SpeakingPeerWebRtcDescription description{QStringLiteral("offer"), QStringLiteral("sdp")};
        // This lambda is not a coroutine itself; it hands on the task that the service returns. An
        // operation that matches none of the three names falls through to the shuffle, so a
        // misspelt row would test that instead.
        const auto send = [&]() -> QCoro::Task<void> {
            if (operation == QLatin1String("offer"))
                return signaling.sendOffer(description, room);
            if (operation == QLatin1String("answer"))
                return signaling.sendAnswer(description, room);
            if (operation == QLatin1String("ice-candidate"))
                return signaling.sendIceCandidate(candidate("c"), room);
            return signaling.shuffleTopic(room);
        };
        if (allowed) {
            awaitTask(send());
            QCOMPARE(socket->calls.size(), 1);
            // The rows use the words the recording socket writes, so the operation's name followed
            // by the room is also the expected start of the line.
            QVERIFY(socket->calls.first().startsWith(operation + " " + room));
        } else {
            // Written out instead of using the exception macro because the type alone is not
            // enough here: the key must be the one for an unauthorised operation.
            try {
                awaitTask(send());
                QFAIL("the guard let it through");
            } catch (const SpeakingPeerException &error) {
                QCOMPARE(error.key(), QStringLiteral("speakingPeerSignalingUnauthorized"));
            }
            // An empty list shows that the guard refused before the socket was reached, not after
            // something had gone out.
            QVERIFY(socket->calls.isEmpty());
        }
    }

    void roleQueryAndSignalingFilter()
    {
        QCOMPARE(speakingPeerSignalingRoleFromQuery(QStringLiteral("host")), SpeakingPeerSignalingRole::host);
        // The comparison is case-sensitive, and what is not exactly "host" becomes a guest, as
        // does a missing value. A malformed query therefore gives the role that may neither offer
        // nor shuffle.
        QCOMPARE(speakingPeerSignalingRoleFromQuery(QStringLiteral("Host")), SpeakingPeerSignalingRole::guest);
        QCOMPARE(speakingPeerSignalingRoleFromQuery(std::nullopt), SpeakingPeerSignalingRole::guest);
        QCOMPARE(speakingPeerSignalingRoleQuery(SpeakingPeerSignalingRole::host), QStringLiteral("host"));

        auto socket = std::make_shared<RecordingSocket>();
        SpeakingPeerSignalingService signaling(socket);
        const auto watch = signaling.watchSignaling(room);
        QList<QString> seen;
        connect(watch.get(), &SpeakingPeerSignalingWatch::eventReceived, this,
            [&](const SpeakingPeerSocketEvent &event) { seen << speakingPeerSocketEventName(event); });
        socket->deliver(SpeakingPeerRoomEndedEvent{});
        socket->deliver(offerEvent("o"));
        socket->deliver(answerEvent("a"));
        socket->deliver(SpeakingPeerIceCandidateReceivedEvent{candidate("c")});
        socket->deliver(noGuestReady());
        socket->deliver(SpeakingPeerTopicChangedEvent{{QString(), QStringLiteral("T"), QString(), {}}});
        // Six events go in and four come out, in the order they were delivered. The room's end and
        // the topic change are the room's business and do not reach a signalling watch.
        QCOMPARE(seen,
            QList<QString>({QStringLiteral("OfferReceived"), QStringLiteral("AnswerReceived"),
                QStringLiteral("IceCandidateReceived"), QStringLiteral("SignalingError")}));
    }

    void hostOffersAndTakesTheAnswer()
    {
        CallFixture call;
        const auto start = awaitTask(call.start(SpeakingPeerSignalingRole::host));
        // Equal to a default result: with both devices present, neither is reported as
        // unavailable.
        QCOMPARE(start, SpeakingPeerCallMediaStart());
        // The host joins through its page, never here.
        QVERIFY(call.socket->sent("connect").isEmpty());
        QVERIFY(call.socket->sent("join-room").isEmpty());
        QCOMPARE(call.socket->sent("offer"), QStringList{QStringLiteral("offer %1 offer-1").arg(room)});
        const auto connection = call.engine->lastConnection();
        QCOMPARE(connection->configuration().value("iceServers").toList().size(), 1);

        // A candidate before the answer waits for it; an offer reaching the host is ignored.
        call.socket->deliver(SpeakingPeerIceCandidateReceivedEvent{candidate("early")});
        call.socket->deliver(offerEvent("stray"));
        call.socket->deliver(answerEvent("answer-x"));
        call.socket->deliver(SpeakingPeerIceCandidateReceivedEvent{candidate("late")});
        // The service handles events asynchronously, so the test polls until both candidates have
        // arrived. "early" waits in the client's queue until the answer is set and "late" follows
        // it, which keeps their order.
        QTRY_COMPARE_WITH_TIMEOUT(connection->appliedCandidates().size(), 2, 5000);
        QCOMPARE(connection->appliedCandidates().at(0).candidate, QStringLiteral("early"));
        // Had the stray offer been taken, there would be a second remote description or a created
        // answer. The host must do neither, since it is the side that offers.
        QCOMPARE(connection->remoteDescriptions().size(), 1);
        QCOMPARE(connection->remoteDescriptions().first().sdp, QStringLiteral("answer-x"));
        QCOMPARE(connection->answersCreated(), 0);

        // Local candidates go out to the room.
        connection->emitIceCandidate({QStringLiteral("candidate:9"), QStringLiteral("0"), 0});
        QTRY_COMPARE_WITH_TIMEOUT(call.socket->sent("ice-candidate").size(), 1, 5000);
        awaitTask(call.service->stopCall());
    }

    void guestAnswersThePendingOfferOnceAfterCapture()
    {
        CallFixture call;
        // Holding the capture stretches the time between the guest's join and its first local
        // track, which is when a quick host's offers arrive.
        call.engine->holdCapture(true);
        auto started = std::make_shared<bool>(false);
        // The fixture and the flag are passed as parameters, not captured: the lambda object is a
        // temporary that is gone after this statement, while the coroutine frame keeps its
        // parameters for as long as it runs. The reference to the fixture still needs the fixture
        // to outlive the task.
        auto task = [](CallFixture &call, std::shared_ptr<bool> started) -> QCoro::Task<void> {
            co_await call.start(SpeakingPeerSignalingRole::guest);
            *started = true;
        }(call, started);
        QTRY_COMPARE_WITH_TIMEOUT(call.engine->waitingCaptures(), 1, 5000);
        // The watch is opened before the connect and the join. In the other order, an event the
        // room sent right after the join could arrive with nobody listening.
        QCOMPARE(call.socket->calls.mid(0, 3),
            QStringList({QStringLiteral("watch %1").arg(room), QStringLiteral("connect access-1"),
                QStringLiteral("join-room %1 Ana").arg(room)}));
        // Two offers before the capture ends: only the last is answered, once.
        call.socket->deliver(offerEvent("first"));
        call.socket->deliver(offerEvent("second"));
        // Gives an answer sent too early the time to show. An answer made before the capture ends
        // would describe a call without the guest's own tracks.
        QTest::qWait(20);
        QVERIFY(call.socket->sent("answer").isEmpty());
        call.engine->releaseCapture();
        awaitTask(std::move(task));
        QVERIFY(*started);
        const auto connection = call.engine->lastConnection();
        QCOMPARE(connection->remoteDescriptions().size(), 1);
        QCOMPARE(connection->remoteDescriptions().first().sdp, QStringLiteral("second"));
        QCOMPARE(call.socket->sent("answer"), QStringList{QStringLiteral("answer %1 answer-1").arg(room)});
        // Later offers are answered at once; answers reaching a guest are ignored.
        call.socket->deliver(answerEvent("stray"));
        call.socket->deliver(offerEvent("third"));
        QTRY_COMPARE_WITH_TIMEOUT(call.socket->sent("answer").size(), 2, 5000);
        // One description from the offer "second" and one from "third". The stray answer would
        // have made a third if the guest had applied it.
        QCOMPARE(connection->remoteDescriptions().size(), 2);
        QVERIFY(call.socket->sent("offer").isEmpty());
        awaitTask(call.service->stopCall());
    }

    void anOfferDuringTheGuestsIceFetchIsNotLost()
    {
        CallFixture call;
        // Closed before the start, so the fetch is certain to stop at the gate.
        call.iceGate->closed = true;
        auto task = call.start(SpeakingPeerSignalingRole::guest);
        // The counter rises just before the fetch suspends, so from here the start is known to be
        // waiting inside it.
        QTRY_COMPARE_WITH_TIMEOUT(call.iceFetches, 1, 5000);
        // Joined and waiting for its ICE servers: the host's offer and a candidate arrive now.
        call.socket->deliver(offerEvent("during-fetch"));
        call.socket->deliver(SpeakingPeerIceCandidateReceivedEvent{candidate("early")});
        call.iceGate->open();
        awaitTask(std::move(task));
        // The candidate can only be applied once the offer has been set, so one applied candidate
        // shows that both events outlived the fetch. The start itself had no offer to work with
        // before the gate opened.
        QTRY_COMPARE_WITH_TIMEOUT(call.engine->lastConnection()->appliedCandidates().size(), 1, 5000);
        QCOMPARE(call.socket->sent("answer").size(), 1);
        QCOMPARE(call.engine->lastConnection()->remoteDescriptions().first().sdp, QStringLiteral("during-fetch"));
        awaitTask(call.service->stopCall());
    }

    // A guest that joined before its call listens (a lobby match): what the host relayed since
    // the hold is the call's once it starts; a hold of another room keeps nothing for it.
    void whatWasHeldForTheRoomReachesItsCall()
    {
        CallFixture call;
        call.signaling->holdSignaling(otherRoom);
        // The event carries no room id: it goes to the watches that are open now, and the only one
        // is the hold for the other room. Holding the call's room next must drop this offer with
        // that hold.
        call.socket->deliver(offerEvent("not-this-room"));
        call.signaling->holdSignaling(room);
        call.signaling->holdSignaling(room); // the same room again keeps what was held
        call.socket->deliver(offerEvent("early"));
        call.socket->deliver(SpeakingPeerIceCandidateReceivedEvent{candidate("early-candidate")});
        QTest::qWait(20);
        awaitTask(call.start(SpeakingPeerSignalingRole::guest));
        QTRY_COMPARE_WITH_TIMEOUT(call.socket->sent("answer").size(), 1, 5000);
        const auto connection = call.engine->lastConnection();
        QCOMPARE(connection->remoteDescriptions().size(), 1);
        // The offer from the other room's hold would have shown up here as a description of its
        // own.
        QCOMPARE(connection->remoteDescriptions().first().sdp, QStringLiteral("early"));
        QTRY_COMPARE_WITH_TIMEOUT(connection->appliedCandidates().size(), 1, 5000);
        // The hold ended with the call's watch: one watch of the room is left.
        QCOMPARE(call.socket->channels->keys(), QStringList{room});
        awaitTask(call.service->stopCall());

        // The opposite case in a fresh fixture: the hold is still for the other room when the call
        // starts, so its offer must not be answered in this call.
        CallFixture other;
        other.signaling->holdSignaling(otherRoom);
        other.socket->deliver(offerEvent("for-the-other-room"));
        awaitTask(other.start(SpeakingPeerSignalingRole::guest));
        // That nothing happens cannot be polled for, so the test waits a fixed time before it
        // looks.
        QTest::qWait(50);
        QVERIFY(other.socket->sent("answer").isEmpty());
        awaitTask(other.service->stopCall());
    }

    void guestWithoutTokenFailsBeforeAnythingOpens()
    {
        CallFixture call;
        // The optional has a value here, and that value is an empty string, so a check for
        // presence alone would let the guest go on.
        call.token = QString();
        try {
            awaitTask(call.start(SpeakingPeerSignalingRole::guest));
            QFAIL("started without a token");
        } catch (const SpeakingPeerStateError &error) {
            QCOMPARE(error.message(), QStringLiteral("Missing auth token for guest socket join"));
        }
        // The refusal comes before the socket connects and before the engine makes a connection,
        // so a failed start leaves nothing open that would need closing.
        QVERIFY(call.socket->sent("connect").isEmpty());
        QVERIFY(call.engine->connections().isEmpty());
    }

    // Each refusal brings one more offer after the retry delay, so the count goes 1, 2, 3. The
    // second refusal matters: a retry that worked only once would leave a host alone with a guest
    // who needs longer to join.
    void hostOfferRetryRepeatsUntilTheCallStops()
    {
        CallFixture call;
        awaitTask(call.start(SpeakingPeerSignalingRole::host));
        QCOMPARE(call.socket->sent("offer").size(), 1);
        call.socket->deliver(noGuestReady());
        QTRY_COMPARE_WITH_TIMEOUT(call.socket->sent("offer").size(), 2, 5000);
        call.socket->deliver(noGuestReady());
        QTRY_COMPARE_WITH_TIMEOUT(call.socket->sent("offer").size(), 3, 5000);
        // Another key, or no refusal, asks nothing more.
        call.socket->deliver(SpeakingPeerSignalingErrorEvent{QStringLiteral("speakingPeerSignalingUnauthorized")});
        // A refusal whose retry falls after the stop sends nothing.
        call.socket->deliver(noGuestReady());
        // The stop comes while the retry of the last refusal is still waiting for its delay.
        awaitTask(call.service->stopCall());
        // Waits 300 ms past the retry delay, so an offer from either of the last two events would
        // be recorded by now. The count staying at 3 covers both the other key and the retry that
        // the stop overtook.
        QTest::qWait(SpeakingPeerCallMediaService::hostOfferRetryMs + 300);
        QCOMPARE(call.socket->sent("offer").size(), 3);
        // The stop also clears the role, and without a role the signalling service refuses to send
        // an offer.
        QVERIFY(!call.signaling->role());
    }

    void aGuestIgnoresNoGuestReady()
    {
        CallFixture call;
        awaitTask(call.start(SpeakingPeerSignalingRole::guest));
        call.socket->deliver(noGuestReady());
        // Longer than a host's retry delay, so an offer wrongly scheduled by the guest would have
        // had time to go out.
        QTest::qWait(SpeakingPeerCallMediaService::hostOfferRetryMs + 200);
        QVERIFY(call.socket->sent("offer").isEmpty());
        awaitTask(call.service->stopCall());
    }

    void startingDuringACallDisposesTheOldOneFirst()
    {
        CallFixture call;
        awaitTask(call.start(SpeakingPeerSignalingRole::host));
        // Taken before the second start, because lastConnection() and localStream() will then give
        // those of the new call.
        const auto first = call.engine->lastConnection();
        const auto firstLocal = call.service->localStream();
        // A different room, so that the one watch key left over shows which call it belongs to.
        awaitTask(call.start(SpeakingPeerSignalingRole::host, otherRoom));
        QVERIFY(first->closed());
        for (const auto &track : firstLocal->getTracks())
            QVERIFY(track->stopped());
        QCOMPARE(call.engine->connections().size(), 2);
        // The first call's watch is gone: one answer reaches only the new connection.
        QCOMPARE(call.socket->channels->keys(), QStringList{otherRoom});
        call.socket->deliver(answerEvent("a"));
        QTRY_COMPARE_WITH_TIMEOUT(call.engine->lastConnection()->remoteDescriptions().size(), 1, 5000);
        // Checked after the new connection has received the answer, so the empty list means the
        // old one was passed over, not that the event is still on its way.
        QVERIFY(first->remoteDescriptions().isEmpty());
        awaitTask(call.service->stopCall());
        QVERIFY(call.engine->lastConnection()->closed());
        // Stopping again is harmless.
        awaitTask(call.service->stopCall());
    }

    // A call started with the microphone or the camera off (muted before, or started so): the
    // connection takes those tracks switched off, before anything of them could be sent.
    void aCallStartsWithItsSwitchesAlreadySet_data()
    {
        QTest::addColumn<bool>("micEnabled");
        QTest::addColumn<bool>("videoEnabled");
        QTest::newRow("microphone off") << false << true;
        QTest::newRow("camera off") << true << false;
        QTest::newRow("both off") << false << false;
    }
    void aCallStartsWithItsSwitchesAlreadySet()
    {
        QFETCH(bool, micEnabled);
        QFETCH(bool, videoEnabled);
        CallFixture call;
        (void)awaitTask(call.service->startCall(
            micEnabled, QStringLiteral("Ana"), SpeakingPeerSignalingRole::host, room, true, videoEnabled));
        // Audio comes before video, so the expected list is simply the two flags: {false, true}
        // for the row with the microphone off.
        QCOMPARE(call.engine->lastConnection()->enabledWhenAdded(), (QList<bool>{micEnabled, videoEnabled}));
        awaitTask(call.service->stopCall());
    }

    // With no call running there are no tracks to switch. The three calls must finish without an
    // error, must not ask the engine for another camera, and must not start a capture of their
    // own.
    void togglesBeforeCaptureDoNothing()
    {
        CallFixture call;
        awaitTask(call.service->setAudioEnabled(false));
        awaitTask(call.service->setVideoEnabled(false));
        awaitTask(call.service->switchCamera());
        QVERIFY(call.engine->cameraSwitches().isEmpty());
        QVERIFY(!call.service->localStream());
    }

    // A missing device is reported in the start's result and does not fail the start. Each flag
    // stands for its own device, so without a camera the call still has its one audio track, and
    // without either it has no track at all.
    void missingDevicesLeaveACallWithWhatIsThere_data()
    {
        QTest::addColumn<bool>("cameraMissing");
        QTest::addColumn<bool>("microphoneMissing");
        QTest::addColumn<int>("audioTracks");
        QTest::addColumn<int>("videoTracks");
        QTest::newRow("no camera: audio only") << true << false << 1 << 0;
        QTest::newRow("no microphone: video only") << false << true << 0 << 1;
        QTest::newRow("neither: a call that only receives") << true << true << 0 << 0;
    }
    void missingDevicesLeaveACallWithWhatIsThere()
    {
        QFETCH(bool, cameraMissing);
        QFETCH(bool, microphoneMissing);
        QFETCH(int, audioTracks);
        QFETCH(int, videoTracks);
        CallFixture call;
        call.engine->setCameraMissing(cameraMissing);
        call.engine->setMicrophoneMissing(microphoneMissing);
        const auto start = awaitTask(call.start(SpeakingPeerSignalingRole::host));
        QCOMPARE(start.cameraUnavailable, cameraMissing);
        QCOMPARE(start.microphoneUnavailable, microphoneMissing);
        const auto local = call.service->localStream();
        // With neither device there may be no local stream, so a null pointer counts as zero
        // tracks.
        QCOMPARE(local ? local->audioTracks().size() : 0, audioTracks);
        QCOMPARE(local ? local->videoTracks().size() : 0, videoTracks);
        // The partner still gets an offer.
        QVERIFY(call.service->isLocalMediaReady());
        // Also the row without a single local track sends its offer: the guest only ever answers,
        // so without one no call would come about.
        QCOMPARE(call.socket->sent("offer").size(), 1);
        awaitTask(call.service->stopCall());
    }

    // Both devices are captured whatever the switches say; the switches then set the tracks, so
    // a device off at the start can be turned on later in the call.
    void bothTracksAreCapturedAndTheFlagsSwitchThem_data()
    {
        QTest::addColumn<bool>("mic");
        QTest::addColumn<bool>("video");
        QTest::newRow("both on") << true << true;
        QTest::newRow("microphone off") << false << true;
        QTest::newRow("camera off") << true << false;
        QTest::newRow("both off") << false << false;
    }
    void bothTracksAreCapturedAndTheFlagsSwitchThem()
    {
        QFETCH(bool, mic);
        QFETCH(bool, video);
        CallFixture call;
        (void)awaitTask(
            call.service->startCall(mic, QStringLiteral("Ana"), SpeakingPeerSignalingRole::host, room, true, video));
        // One capture that asks for both devices, whatever the row's flags are. A second entry
        // would mean that a device was asked for separately.
        QCOMPARE(call.engine->captures().size(), 1);
        QVERIFY(call.engine->captures().first().audio);
        QVERIFY(call.engine->captures().first().video);
        const auto local = call.service->localStream();
        QCOMPARE(local->audioTracks().size(), 1);
        QCOMPARE(local->videoTracks().size(), 1);
        QCOMPARE(local->audioTracks().first()->enabled(), mic);
        QCOMPARE(local->videoTracks().first()->enabled(), video);
        // Both tracks have a sender even when both are off. In WebRTC, enabling a track that is
        // already being sent needs no new offer, so the switches below work without another
        // exchange with the partner.
        QCOMPARE(call.engine->lastConnection()->senderTracks().size(), 2);
        awaitTask(call.service->setAudioEnabled(true));
        awaitTask(call.service->setVideoEnabled(true));
        // Read from the stream fetched before the switches were turned on, so this also shows that
        // the same tracks were enabled and not replaced.
        QVERIFY(local->audioTracks().first()->enabled());
        QVERIFY(local->videoTracks().first()->enabled());
        awaitTask(call.service->stopCall());
    }

    void streamRules()
    {
        const std::shared_ptr<platform::WebRtcMediaStream> none;
        // A missing stream and a stream without audio are treated differently: with no stream yet
        // the partner does not count as silent, while a stream that carries no audio track does.
        // For video, no stream simply means that nothing is being sent.
        QVERIFY(speakingPeerStreamHasActiveAudio(none));
        QVERIFY(!speakingPeerStreamHasTransmittingVideo(none));
        QVERIFY(!speakingPeerStreamHasMediaTracks(none));
        QCOMPARE(speakingPeerRemoteAudioTrackCount(none), 0);
        QVERIFY(speakingPeerEffectiveMicEnabled(true, none));
        QVERIFY(!speakingPeerEffectiveMicEnabled(false, none));
        QVERIFY(speakingPeerEffectiveVideoEnabled(true, none));

        const auto videoOnly = fakeStream(QStringLiteral("v"), 0, 1);
        QVERIFY(speakingPeerEffectiveMicEnabled(true, videoOnly)); // the flag decides without a track
        // A partner who sends no audio track is silent: the microphone-off badge shows.
        QVERIFY(!speakingPeerStreamHasActiveAudio(videoOnly));
        QVERIFY(!speakingPeerStreamHasActiveAudio(fakeStream(QStringLiteral("e"), 0, 0)));
        QVERIFY(speakingPeerStreamHasMediaTracks(videoOnly));

        const auto stream = fakeStream(QStringLiteral("s"), 1, 1);
        // fakeStream() is expected to fill the stream with the fake's own tracks, which is what
        // makes the static cast valid; the mute setter is reached through that type. The raw
        // pointers stay good because the stream keeps its tracks.
        auto *audio = static_cast<test::FakeWebRtcTrack *>(stream->audioTracks().first().get());
        auto *video = static_cast<test::FakeWebRtcTrack *>(stream->videoTracks().first().get());
        QVERIFY(speakingPeerEffectiveMicEnabled(true, stream));
        QVERIFY(speakingPeerEffectiveVideoEnabled(true, stream));
        // A track can be silent in two ways: muted by the engine or switched off. Either one
        // overrides a flag that says on. The mute is undone before the track is disabled, so each
        // cause is seen by itself.
        audio->setMutedByEngine(true);
        QVERIFY(!speakingPeerEffectiveMicEnabled(true, stream));
        audio->setMutedByEngine(false);
        audio->setEnabled(false);
        QVERIFY(!speakingPeerEffectiveMicEnabled(true, stream));
        video->setMutedByEngine(true);
        QVERIFY(!speakingPeerStreamHasTransmittingVideo(stream));
        QVERIFY(!speakingPeerEffectiveVideoEnabled(true, stream));
        // The audio track is disabled by now and still counts: this number is about which tracks
        // exist, not about whether they carry sound.
        QCOMPARE(speakingPeerRemoteAudioTrackCount(stream), 1);
        QCOMPARE(speakingPeerStreamTracks(stream).size(), 2);
    }

    // The function can be called again whenever a stream changes, and the set passed in remembers
    // which tracks already have a handler. The same set must be passed each time; with a fresh
    // one, the tracks already watched would be treated as new.
    void muteWatchInstallsOncePerTrack()
    {
        const auto stream = fakeStream(QStringLiteral("s"), 1, 0);
        int calls = 0;
        QSet<QString> watched;
        const std::function<void()> handler = [&] { ++calls; };
        speakingPeerWatchStreamTrackMuteEvents(handler, stream, watched);
        auto added = fakeTrack(QStringLiteral("s-v9"), WebRtcTrackKind::video);
        stream->addTrack(added);
        // The first track keeps the handler it has; the new one gets it.
        int otherCalls = 0;
        const std::function<void()> other = [&] { ++otherCalls; };
        speakingPeerWatchStreamTrackMuteEvents(other, stream, watched);
        QCOMPARE(watched.size(), 2);
        static_cast<test::FakeWebRtcTrack *>(stream->audioTracks().first().get())->setMutedByEngine(true);
        added->setMutedByEngine(true);
        added->setMutedByEngine(false);
        // The audio track's mute went to the first handler only. The added track was muted and
        // then unmuted, and the second handler ran for both changes, which makes 2.
        QCOMPARE(calls, 1);
        QCOMPARE(otherCalls, 2);
    }
};

// Runs the tests with a QCoreApplication: the timers and the coroutines' signals have an event
// loop, and no display is needed. The moc include that follows is required because classes with
// Q_OBJECT are defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSpeakingPeerCallMedia)
#include "tst_speaking_peer_call_media.moc"
