// The lobby to the call with the real WebRTC engine, inside the private network namespace: the
// app's lobby and call controllers in this process (GStreamer with test patterns) meet the
// test-only peer program in the lobby of a stand-in of the test's own, once as host and once as
// guest; both sides must see the other's stream with audio and video and decode its frames. The
// call reports the partner, the host's token waits in the credential store until the logout wipe,
// and both leave. Every wait is bounded.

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
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/presentation/speaking_peer_call_notifier.h"
#include "features/speaking_peer/presentation/speaking_peer_lobby_notifier.h"
#include "features/speaking_peer/services/speaking_peer_call_media_service.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_ice_servers_service.h"
#include "features/speaking_peer/services/speaking_peer_lobby_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"
#include "main/app_features.h"
#include "media/webrtc_plugin.h"

#include "app/core/network/api_fixture.h"
#include "app/core/realtime/standin_process.h"
#include "lobby_scope.h"
#include "peer_call_doubles.h"
#include "peer_program_process.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

// The learner in this process: the app's room services, lobby and call as the providers wire
// them, over the real engine with test patterns, signed in under a scope of the test's server.
struct AppLearner {
    // Members are initialised in declaration order, not in the order of this body, so signing in
    // the scope can already use root, and storage already stands on the fake store in plugins. The
    // body then builds from the inside out: network clients, services over them, the container
    // that hands them out, and last the two controllers bound to it.
    explicit AppLearner(test::StandinProcess &server)
        : root(server.url().toString())
        , scope(test::signInLobbyScope(root, QStringLiteral("lobby-call-app")))
    {
        // The registry is set as a raw pointer to a member, so only one learner may exist at a
        // time and the destructor has to clear it again.
        setPluginRegistry(&plugins);
        // The token goes straight into the store that storage reads, under the key of a real
        // login, so no login flow has to run.
        plugins.fakeSecureStore().setValue(OvSecureStorage::authTokenKey, scope.accessToken);
        api = std::make_unique<ApiHttpClient>(ApiHttpClient::defaultOptions(scope.base), *storage, sessionEnd);
        roomApi = std::make_shared<SpeakingRoomApiClient>(api->client());
        // Built on the same storage, so a host token saved by the services shows up in the fake
        // secure store, where the test looks for it.
        tokens = std::make_shared<SpeakingPeerHostTokenStorageImpl>(*storage, &plugins.fakePreferences());
        sessions = std::make_shared<SpeakingPeerSessionService>(
            std::make_shared<SpeakingPeerRepositoryImpl>(roomApi, tokens, &plugins.fakePreferences()));
        // This one socket client serves the lobby, the signaling, the media service and the host
        // service. Matching and call therefore share one client, and it may only be disposed once
        // both controllers are gone.
        socket = std::make_shared<SpeakingRoomSocketClient>(std::make_unique<IoSpeakingRoomSocketTransport>(root));
        // The lambda captures a copy of the token rather than this object, so the resolver stays
        // usable however long a service keeps it.
        const QString accessToken = scope.accessToken;
        const SpeakingPeerAuthTokenResolver token
            = [accessToken]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(accessToken); };
        // No public STUN fallback: nothing may leave the test's network.
        auto ice = std::make_shared<SpeakingPeerIceServersService>(roomApi, QStringList());
        auto signaling = std::make_shared<SpeakingPeerSignalingService>(socket);
        webRtc = std::make_shared<SpeakingRoomWebRtcClient>(engine);
        auto media = std::make_shared<SpeakingPeerCallMediaService>(webRtc, signaling, socket, token,
            [ice]() -> QCoro::Task<QList<QVariantMap>> { co_return co_await ice->resolveIceServers(); });
        // Each override passes in an instance built above. The lobby and the call thus meet in the
        // same socket, services and token storage, and the test can inspect those very objects.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            override(speakingPeerSocketClientProvider, std::shared_ptr<SpeakingPeerSocketClient>(socket)),
            override(speakingPeerLobbyServiceProvider, std::make_shared<SpeakingPeerLobbyService>(socket)),
            override(speakingPeerWebRtcClientProvider, std::shared_ptr<SpeakingPeerWebRtcClient>(webRtc)),
            override(speakingPeerSignalingServiceProvider, signaling),
            override(speakingPeerCallMediaServiceProvider, media),
            override(
                speakingPeerHostSocketServiceProvider, std::make_shared<SpeakingPeerHostSocketService>(socket, tokens)),
            override(speakingPeerSessionServiceProvider, sessions),
            override(speakingPeerHostTokenStorageProvider, std::shared_ptr<SpeakingPeerHostTokenStorage>(tokens)),
            override(speakingPeerAuthTokenResolverProvider, token),
            override(speakingPeerDisplayNameStorageProvider,
                std::shared_ptr<SpeakingPeerDisplayNameStorage>(std::make_shared<test::FakeDisplayNames>())),
            override(userFromSecureStorageProvider, std::optional<UserModel>()),
            override(ovSecureStorageProvider, storage)});
        setAppContainer(container.get());
        lobby->setContainer(container.get());
        // No pages exist here. The test plays their part itself: it reads shouldNavigateToCall
        // from the lobby state and then configures the call by hand.
        lobby->setPageReactionsEnabled(false);
        call->setContainer(container.get());
        call->setPageReactionsEnabled(false);
        // Only valid frames count as decoded video; an empty one handed to the sink must not help
        // the test reach its threshold.
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [this](const QVideoFrame &frame) {
            if (frame.isValid())
                ++frames;
        });
    }
    // Also runs when a check fails midway, since the QtTest macros return from the test function.
    // The order matters: the controllers go first, then the engine client and the socket they use,
    // and the global pointers are cleared before the members behind them are destroyed.
    ~AppLearner()
    {
        // The track was given a raw pointer to the sink member and may outlive this object through
        // other owners, so it must let go of the sink first.
        if (sinkTrack)
            sinkTrack->setVideoSink(nullptr);
        call.reset();
        lobby.reset();
        // Awaited, so that the teardown has ended while the engine member still exists.
        awaitTask(webRtc->dispose());
        socket->dispose();
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    // The partner's stream, once it has audio and video; its frames are counted from then on.
    [[nodiscard]] bool partnerSeen()
    {
        // Made for polling: it returns false until the stream has both kinds of track, and the
        // first success has the side effect of attaching the sink. Later calls with the same track
        // change nothing; a replaced track moves the sink over, and frames keeps its count.
        const auto stream = call->remoteMediaStream();
        if (!stream || stream->audioTracks().isEmpty() || stream->videoTracks().isEmpty())
            return false;
        if (sinkTrack != stream->videoTracks().constFirst()) {
            if (sinkTrack)
                sinkTrack->setVideoSink(nullptr);
            sinkTrack = stream->videoTracks().constFirst();
            sinkTrack->setVideoSink(&sink);
        }
        return true;
    }

    // Declared first so that it is destroyed last: storage below is built on its secure store.
    test::FakePluginRegistry plugins;
    QString root;
    test::LobbyScope scope;
    test::FakePreferences credentialPreferences;
    std::shared_ptr<OvSecureStorage> storage
        = std::make_shared<OvSecureStorage>(plugins.fakeSecureStore(), credentialPreferences);
    std::shared_ptr<test::RecordingSessionEnd> sessionEnd = std::make_shared<test::RecordingSessionEnd>(*storage);
    std::unique_ptr<ApiHttpClient> api;
    std::shared_ptr<SpeakingRoomApiClient> roomApi;
    std::shared_ptr<SpeakingPeerHostTokenStorageImpl> tokens;
    std::shared_ptr<SpeakingPeerSessionService> sessions;
    std::shared_ptr<SpeakingRoomSocketClient> socket;
    // Has to stay above webRtc, which is constructed with it, so that the client is released
    // before the engine.
    host::GstWebRtcPlugin engine{host::GstWebRtcSettings{true}};
    std::shared_ptr<SpeakingRoomWebRtcClient> webRtc;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<SpeakingPeerLobbyNotifier> lobby = std::make_unique<SpeakingPeerLobbyNotifier>();
    std::unique_ptr<SpeakingPeerCallNotifier> call = std::make_unique<SpeakingPeerCallNotifier>();
    QVideoSink sink;
    // Shared ownership keeps the track alive until the sink is detached, even if the call has
    // dropped the stream by then.
    std::shared_ptr<platform::WebRtcTrack> sinkTrack;
    int frames = 0;
};

} // namespace

class TestSpeakingPeerLobbyCalls : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;

    [[nodiscard]] int searchesBy(const QString &name)
    {
        const QString search = QStringLiteral("find-partner {\"displayName\":\"%1\"").arg(name);
        const QStringList sent = test::sentRoomEvents(*m_standin);
        return int(
            std::count_if(sent.begin(), sent.end(), [&](const QString &line) { return line.startsWith(search); }));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A missing namespace skips the whole test with its reason, whereas a missing peer program
        // or address below counts as a failure.
        const QString unavailable = qEnvironmentVariable("VESK_NETNS_UNAVAILABLE");
        if (!unavailable.isEmpty())
            QSKIP(qPrintable(QStringLiteral("needs a private network namespace: %1").arg(unavailable)));
        // An unset variable gives an empty path, which is not executable either, so both cases end
        // in this message.
        QVERIFY2(QFileInfo(qEnvironmentVariable("VESK_PEER_PROGRAM")).isExecutable(), "VESK_PEER_PROGRAM is not set");
        // The stand-in listens on the namespace's own address, where ICE finds the peers too.
        const QString address = qEnvironmentVariable("VESK_NETNS_ADDRESS");
        QVERIFY2(!address.isEmpty(), "with-netns.sh names no address");
        m_standin = std::make_unique<test::StandinProcess>(QMap<QString, QString>{{"HOST", address}});
        QVERIFY2(m_standin->port() > 0, "the stand-in did not start");
    }
    // Runs before each data row, so the second match starts without rooms or sockets left from the
    // first.
    void init() { QVERIFY2(test::resetRooms(*m_standin), "a room socket of an earlier case stayed open"); }
    void cleanupTestCase() { m_standin.reset(); }

    void aMatchedCall_data()
    {
        // Whoever waits first becomes the host. This one flag therefore decides the expected
        // roles, whether the app holds a token, and which event the peer hears at the end.
        QTest::addColumn<bool>("appWaitsFirst");
        QTest::newRow("the app hosts") << true;
        QTest::newRow("the peer program hosts") << false;
    }
    void aMatchedCall()
    {
        QFETCH(bool, appWaitsFirst);
        AppLearner app(*m_standin);
        const QString server = m_standin->url().toString();
        std::unique_ptr<test::PeerProcess> peer;
        // Starting the program is deferred so that each row can choose which side searches first.
        const auto startPeer = [&] {
            peer = std::make_unique<test::PeerProcess>(
                server, QStringLiteral("lobby"), QStringList{QStringLiteral("--name"), QStringLiteral("Jonas")});
        };
        if (appWaitsFirst) {
            awaitTask(app.lobby->startSearch(QStringLiteral("Demo mode")));
            // The end of startSearch does not prove that the server has the search. Waiting until
            // it is recorded fixes the order; otherwise the peer could get in first and the roles
            // would swap.
            QTRY_COMPARE_WITH_TIMEOUT(searchesBy(QStringLiteral("Ana Beck")), 1, 10000);
            startPeer();
        } else {
            startPeer();
            // The limit is longer than in the other row because it also covers the start of the
            // peer process.
            QTRY_VERIFY2_WITH_TIMEOUT(searchesBy(QStringLiteral("Jonas")) == 1, qPrintable(peer->transcript()), 30000);
            awaitTask(app.lobby->startSearch(QStringLiteral("Demo mode")));
        }
        QTRY_VERIFY2_WITH_TIMEOUT(
            app.lobby->state().shouldNavigateToCall, qPrintable(app.lobby->state().toString()), 15000);
        const SpeakingPeerLobbyState matched = app.lobby->state();
        const QString roomId = matched.matchedRoomIdText();
        QVERIFY(SpeakingPeerRoomId::isValid(roomId));
        QCOMPARE(matched.matchedIsHost, appWaitsFirst);
        QCOMPARE(matched.partnerDisplayName, std::optional<QString>(QStringLiteral("Jonas")));
        const auto peerMatch = peer->waitFor(QStringLiteral("matched"));
        QVERIFY2(peerMatch, qPrintable(peer->transcript()));
        // Both sides must name the same room and hold opposite roles: when the app hosts, the peer
        // has to report guest.
        QCOMPARE(peerMatch->value(QStringLiteral("roomId")).toString(), roomId);
        QCOMPARE(peerMatch->value(QStringLiteral("role")).toString(), appWaitsFirst ? "guest" : "host");
        const QString tokenKey = OvSecureStorage::speakingPeerHostTokenPrefix + roomId;
        // Only the host holds a token for the room. There is no retry here, so it must already be
        // stored by now.
        QCOMPARE(app.plugins.fakeSecureStore().contains(tokenKey), appWaitsFirst);

        // The call the match asked for, as the call page starts it.
        app.lobby->clearNavigationIntent();
        const auto role = appWaitsFirst ? SpeakingPeerSignalingRole::host : SpeakingPeerSignalingRole::guest;
        awaitTask(app.call->configure(QStringLiteral("Demo mode"), std::nullopt, role, roomId, roomId));
        // Checked without waiting: the local stream has to be ready when configure finishes.
        QVERIFY2(app.call->state().isLocalStreamReady, qPrintable(peer->transcript()));
        // This wait must come before the frame count, because partnerSeen attaches the sink and
        // frames stays at 0 until then.
        QTRY_VERIFY2_WITH_TIMEOUT(app.partnerSeen(), qPrintable(peer->transcript()), 30000);
        // Ten frames show that video keeps flowing, which a single picture would not.
        QTRY_VERIFY2_WITH_TIMEOUT(app.frames >= 10, qPrintable(peer->transcript()), 30000);
        QVERIFY2(peer->waitFor(QStringLiteral("remoteStream"), 30000, test::hasAudioAndVideo)
                && peer->waitFor(QStringLiteral("frames")),
            qPrintable(peer->transcript()));
        QTRY_VERIFY_WITH_TIMEOUT(app.call->state().isRemoteStreamReady, 10000);

        // The report flag of a call from the lobby.
        QSignalSpy reported(app.call.get(), &SpeakingPeerCallNotifier::reportFinished);
        // The spy is already listening, so a result that is signalled at once is not missed.
        app.call->reportPartner(roomId);
        QTRY_COMPARE_WITH_TIMEOUT(reported.size(), 1, 10000);
        QCOMPARE(reported.at(0).at(0).toBool(), true);
        // Handed to the socket; the server records it when it arrives.
        QTRY_COMPARE_WITH_TIMEOUT(m_standin->request("GET", QStringLiteral("/__control/rooms/reports")).toArray(),
            (QJsonArray{QJsonObject{{"roomId", roomId}, {"reason", "inappropriate"}}}), 10000);

        // The host's token is in the credential store until the logout wipe.
        QCOMPARE(app.plugins.fakeSecureStore().contains(tokenKey), appWaitsFirst);
        // The steps come from the app's feature list, not from a key named here, so this also
        // proves that the token's removal is registered for logout. As guest the key is absent
        // before and after.
        AppSessionLocalStorage wipe(appFeatures()->wipeSteps(), &app.plugins.fakePreferences());
        awaitTask(wipe.clearAll());
        QVERIFY(!app.plugins.fakeSecureStore().contains(tokenKey));

        // The peer is still in the room and must hear of it: a leaving host ends the room, a
        // leaving guest only counts as a partner who left.
        awaitTask(app.call->leaveSession());
        QVERIFY2(
            peer->heardRoomEvent(appWaitsFirst ? QStringLiteral("RoomEnded") : QStringLiteral("PartnerLeft"), 15000),
            qPrintable(peer->transcript()));
        peer->leave();
        QVERIFY2(peer->finished(15000), qPrintable(peer->transcript()));
    }
};

// The application object must exist before the test runs, as its event loop drives the sockets,
// signals and timed waits. The result of qExec becomes the exit code, with 0 for no failures.
int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    TestSpeakingPeerLobbyCalls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speaking_peer_lobby_calls.moc"
