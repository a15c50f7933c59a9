// Calls whose devices are missing or switched off, with the real WebRTC engine inside the private
// network namespace: the app's call controller in this process hosts a room of a stand-in of the
// test's own (GStreamer with test patterns: a 440 Hz tone and a moving ball, or no device at all),
// and the test-only peer program joins as the guest. Sound is proven by the samples of the tone
// each side decodes, not by track counts.
// - A missing microphone or camera on either side: the call connects with what there is, the side
//   without the device says so and shows it off, the other side sees the partner's device off.
// - A camera that cannot be opened, a microphone that breaks down mid-call: the call says so,
//   shows it off and goes on with the other device.
// - Neither side with any device: the call still connects, receiving only; each side sees the
//   other's devices off, and the topic comes to both.
// - Muted, the partner leaves and comes back, unmuted: the partner hears the app again.
// Every wait is bounded.

#include "core/plugins/plugin_access.h"
#include "core/providers/secure_storage_provider.h"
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
#include "features/speaking_peer/services/speaking_peer_call_media_service.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_ice_servers_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"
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
#include <QtTest>

using namespace vesk;
using vesk::test::awaitTask;
using vesk::test::PeerProcess;

namespace {

constexpr int mediaTimeoutMs = 30000;
// Half a second of the tone: sound that really flows, not a stray packet.
constexpr qint64 heard = 24000;

// The app hosting a room of its own, its call controller wired as the providers wire it, over
// the real engine with the devices of the row.
struct AppHost {
    AppHost(test::StandinProcess &server, host::GstWebRtcSettings devices)
        : root(server.url().toString())
        , scope(test::signInLobbyScope(root, QStringLiteral("device-call-app")))
        , engine(std::move(devices))
    {
        setPluginRegistry(&plugins);
        plugins.fakeSecureStore().setValue(OvSecureStorage::authTokenKey, scope.accessToken);
        api = std::make_unique<ApiHttpClient>(ApiHttpClient::defaultOptions(scope.base), *storage, sessionEnd);
        roomApi = std::make_shared<SpeakingRoomApiClient>(api->client());
        tokens = std::make_shared<SpeakingPeerHostTokenStorageImpl>(*storage, &plugins.fakePreferences());
        sessions = std::make_shared<SpeakingPeerSessionService>(
            std::make_shared<SpeakingPeerRepositoryImpl>(roomApi, tokens, &plugins.fakePreferences()));
        socket = std::make_shared<SpeakingRoomSocketClient>(std::make_unique<IoSpeakingRoomSocketTransport>(root));
        const QString accessToken = scope.accessToken;
        const SpeakingPeerAuthTokenResolver token
            = [accessToken]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(accessToken); };
        // No public STUN fallback: nothing may leave the test's network.
        auto ice = std::make_shared<SpeakingPeerIceServersService>(roomApi, QStringList());
        auto signaling = std::make_shared<SpeakingPeerSignalingService>(socket);
        webRtc = std::make_shared<SpeakingRoomWebRtcClient>(engine);
        auto media = std::make_shared<SpeakingPeerCallMediaService>(webRtc, signaling, socket, token,
            [ice]() -> QCoro::Task<QList<QVariantMap>> { co_return co_await ice->resolveIceServers(); });
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            override(speakingPeerSocketClientProvider, std::shared_ptr<SpeakingPeerSocketClient>(socket)),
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
        call->setContainer(container.get());
        call->setPageReactionsEnabled(false);
    }
    ~AppHost()
    {
        call.reset();
        awaitTask(webRtc->dispose());
        socket->dispose();
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    // Creates a room and starts the call in it as its host; the room id.
    QString hostARoom()
    {
        const SpeakingPeerSession session = awaitTask(sessions->createSession());
        // The start captures both devices and builds the media pipeline: the first in a process
        // also has the media framework scan its plugins, seconds on a busy machine.
        awaitTask(call->configure(QStringLiteral("Demo mode"), std::nullopt, SpeakingPeerSignalingRole::host,
                      session.sessionId, session.sessionId),
            mediaTimeoutMs);
        return session.sessionId;
    }

    // The partner's tone as the app decoded it in this call.
    [[nodiscard]] qint64 audibleSamples() const
    {
        const auto stream = call->remoteMediaStream();
        if (!stream || stream->audioTracks().isEmpty())
            return 0;
        return host::GstWebRtcPlugin::audibleSamples(*stream->audioTracks().constFirst());
    }
    [[nodiscard]] int partnerTracks(platform::WebRtcTrackKind kind) const
    {
        const auto stream = call->remoteMediaStream();
        if (!stream)
            return 0;
        return int(
            kind == platform::WebRtcTrackKind::audio ? stream->audioTracks().size() : stream->videoTracks().size());
    }
    [[nodiscard]] QString describe() const { return call->state().toString(); }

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
    host::GstWebRtcPlugin engine;
    std::shared_ptr<SpeakingRoomWebRtcClient> webRtc;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<SpeakingPeerCallNotifier> call = std::make_unique<SpeakingPeerCallNotifier>();
};

host::GstWebRtcSettings devices(bool microphone, bool camera)
{
    host::GstWebRtcSettings settings{true};
    settings.testMicrophone = microphone;
    settings.testCamera = camera;
    settings.negotiationTimeoutMs = test::scaledMs(settings.negotiationTimeoutMs);
    return settings;
}

QString deviceList(bool microphone, bool camera)
{
    QStringList list;
    if (microphone)
        list << QStringLiteral("microphone");
    if (camera)
        list << QStringLiteral("camera");
    return list.isEmpty() ? QStringLiteral("none") : list.join(QLatin1Char(','));
}

} // namespace

class TestSpeakingPeerDeviceCalls : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;

    // The peer program as the room's guest, signed in under `scope` (a new one when empty).
    [[nodiscard]] std::unique_ptr<PeerProcess> guestInto(
        const QString &roomId, const QString &deviceNames, const QString &scope = {})
    {
        return std::make_unique<PeerProcess>(m_standin->url().toString(),
            scope.isEmpty() ? test::newPeerScope(QStringLiteral("guest")) : scope, QStringLiteral("guest"),
            QStringList{QStringLiteral("--room"), roomId, QStringLiteral("--name"), QStringLiteral("Jonas"),
                QStringLiteral("--devices"), deviceNames});
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString unavailable = qEnvironmentVariable("VESK_NETNS_UNAVAILABLE");
        if (!unavailable.isEmpty())
            QSKIP(qPrintable(QStringLiteral("needs a private network namespace: %1").arg(unavailable)));
        QString problem;
        m_standin = test::startNamespaceStandin(&problem);
        QVERIFY2(m_standin, qPrintable(problem));
    }
    void init() { QVERIFY2(test::resetRooms(*m_standin), "a room socket of an earlier case stayed open"); }
    void cleanupTestCase() { m_standin.reset(); }

    void aCallWithMissingDevices_data()
    {
        QTest::addColumn<bool>("appMicrophone");
        QTest::addColumn<bool>("appCamera");
        QTest::addColumn<bool>("partnerMicrophone");
        QTest::addColumn<bool>("partnerCamera");
        QTest::newRow("the app without microphone") << false << true << true << true;
        QTest::newRow("the app with neither device") << false << false << true << true;
        QTest::newRow("the partner without microphone") << true << true << false << true;
        QTest::newRow("the partner with neither device") << true << true << false << false;
        QTest::newRow("neither side with any device") << false << false << false << false;
    }
    void aCallWithMissingDevices()
    {
        QFETCH(bool, appMicrophone);
        QFETCH(bool, appCamera);
        QFETCH(bool, partnerMicrophone);
        QFETCH(bool, partnerCamera);
        AppHost app(*m_standin, devices(appMicrophone, appCamera));
        const QString roomId = app.hostARoom();
        const auto guest = guestInto(roomId, deviceList(partnerMicrophone, partnerCamera));

        // The app's side: it says what it lacks and shows it off, and the start did not fail.
        const SpeakingPeerCallState &state = app.call->state();
        QVERIFY(!state.hasMediaFailed);
        QCOMPARE(state.isMicrophoneUnavailable, !appMicrophone);
        QCOMPARE(state.isCameraUnavailable, !appCamera);
        QCOMPARE(state.isMicEnabled, appMicrophone);
        QCOMPARE(state.isVideoEnabled, appCamera);

        // The call connects; the app sees its partner with what the partner has, and the
        // partner's missing devices as off (the badges of the partner panel).
        QTRY_VERIFY2_WITH_TIMEOUT(
            app.call->state().isRemoteStreamReady, qPrintable(guest->transcript()), mediaTimeoutMs);
        using Kind = platform::WebRtcTrackKind;
        QTRY_VERIFY2_WITH_TIMEOUT(app.partnerTracks(Kind::audio) == int(partnerMicrophone)
                && app.partnerTracks(Kind::video) == int(partnerCamera)
                && app.call->state().isRemoteMicEnabled == partnerMicrophone
                && app.call->state().isRemoteVideoEnabled == partnerCamera,
            qPrintable(app.describe() + QLatin1Char('\n') + guest->transcript()), mediaTimeoutMs);
        QVERIFY(app.call->partnerAwaitingTextId().isEmpty());
        if (partnerMicrophone)
            QTRY_VERIFY2_WITH_TIMEOUT(app.audibleSamples() > heard, qPrintable(guest->transcript()), mediaTimeoutMs);

        // The partner's side gets what the app has: its picture decoded, its tone heard, or, from
        // an app with neither device, a connection without tracks.
        QVERIFY2(guest->waitFor(QStringLiteral("remoteStream"), mediaTimeoutMs,
                     [&](const QJsonObject &line) {
                         return line.value(QStringLiteral("audio")).toInt() == int(appMicrophone)
                             && line.value(QStringLiteral("video")).toInt() == int(appCamera);
                     }),
            qPrintable(guest->transcript()));
        if (appCamera)
            QVERIFY2(guest->waitFor(QStringLiteral("frames"), mediaTimeoutMs), qPrintable(guest->transcript()));
        if (appMicrophone)
            QTRY_VERIFY2_WITH_TIMEOUT(guest->audibleSamples() > heard, qPrintable(guest->transcript()), mediaTimeoutMs);
        else
            QCOMPARE(guest->audibleSamples(), 0);

        // The call stands, whatever either side sends: the host asks for the first topic and
        // both sides get it.
        QTRY_VERIFY2_WITH_TIMEOUT(app.call->state().topic.has_value(),
            qPrintable(app.describe() + QLatin1Char('\n') + guest->transcript()), mediaTimeoutMs);
        QVERIFY2(
            guest->heardRoomEvent(QStringLiteral("TopicChanged"), mediaTimeoutMs), qPrintable(guest->transcript()));

        guest->leave();
        QVERIFY2(guest->finished(15000), qPrintable(guest->transcript()));
    }

    // The app's camera cannot be opened (busy, refused, gone), or its microphone breaks down in
    // the middle of the call: the call says so and shows the device off (its switch turns nothing
    // on), and goes on with the other device; the partner's media still comes.
    void aDeviceThatFailsIsShownOff_data()
    {
        QTest::addColumn<QString>("microphone");
        QTest::addColumn<QString>("camera");
        QTest::newRow("camera refused at the start")
            << QString() << QStringLiteral("v4l2src device=/dev/vesk-no-camera ! videoconvert");
        QTest::newRow("microphone breaks down mid-call")
            << QStringLiteral("audiotestsrc is-live=true wave=sine ! identity error-after=300") << QString();
    }
    void aDeviceThatFailsIsShownOff()
    {
        QFETCH(QString, microphone);
        QFETCH(QString, camera);
        const bool cameraFails = !camera.isEmpty();
        host::GstWebRtcSettings broken = devices(true, true);
        broken.microphoneSource = microphone;
        broken.cameraSource = camera;
        AppHost app(*m_standin, broken);
        const QString roomId = app.hostARoom();
        const auto guest = guestInto(roomId, QStringLiteral("microphone,camera"));
        const auto shownOff = [&app, cameraFails] {
            const SpeakingPeerCallState &state = app.call->state();
            return cameraFails ? state.isCameraUnavailable && !state.isVideoEnabled
                               : state.isMicrophoneUnavailable && !state.isMicEnabled;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(shownOff(), qPrintable(app.describe()), mediaTimeoutMs);
        QVERIFY(!app.call->state().hasMediaFailed);
        if (cameraFails)
            app.call->toggleVideo();
        else
            app.call->toggleMic();
        QVERIFY(shownOff());
        // The other device still reaches the partner, and the partner's sound the app.
        if (cameraFails)
            QTRY_VERIFY2_WITH_TIMEOUT(guest->audibleSamples() > heard, qPrintable(guest->transcript()), mediaTimeoutMs);
        else
            QVERIFY2(guest->waitFor(QStringLiteral("frames"), mediaTimeoutMs), qPrintable(guest->transcript()));
        QTRY_VERIFY2_WITH_TIMEOUT(app.audibleSamples() > heard, qPrintable(guest->transcript()), mediaTimeoutMs);
        guest->leave();
        QVERIFY2(guest->finished(15000), qPrintable(guest->transcript()));
    }

    // The app mutes, its partner leaves and comes back: the host's media starts again with the
    // microphone off, and turning it on is heard by the partner.
    void mutedThroughAPartnersReturnThenUnmutedIsHeard()
    {
        AppHost app(*m_standin, devices(true, true));
        const QString roomId = app.hostARoom();
        auto first = guestInto(roomId, QStringLiteral("microphone,camera"));
        QTRY_VERIFY2_WITH_TIMEOUT(first->audibleSamples() > heard, qPrintable(first->transcript()), mediaTimeoutMs);

        app.call->toggleMic();
        QVERIFY(!app.call->state().isMicEnabled);
        first->leave();
        QVERIFY2(first->finished(15000), qPrintable(first->transcript()));
        QTRY_VERIFY_WITH_TIMEOUT(app.call->state().isWaitingForGuestReconnect, 15000);
        QVERIFY(!app.call->state().isLocalStreamReady);
        // A partner who goes is no failure of the call's media.
        QTest::qWait(500);
        QVERIFY2(!app.call->state().hasMediaFailed, qPrintable(app.describe()));

        // The same learner, back in the room.
        auto second = guestInto(roomId, QStringLiteral("microphone,camera"), first->scope());
        QVERIFY2(second->waitFor(QStringLiteral("frames"), mediaTimeoutMs), qPrintable(second->transcript()));
        QTRY_VERIFY_WITH_TIMEOUT(!app.call->state().isLoadingMedia && app.call->state().isLocalStreamReady, 15000);
        // Still muted: the new partner decodes none of the app's tone.
        QTest::qWait(1000);
        QCOMPARE(second->audibleSamples(), 0);

        app.call->toggleMic();
        QVERIFY(app.call->state().isMicEnabled);
        QTRY_VERIFY2_WITH_TIMEOUT(second->audibleSamples() > heard, qPrintable(second->transcript()), mediaTimeoutMs);

        second->leave();
        QVERIFY2(second->finished(15000), qPrintable(second->transcript()));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    TestSpeakingPeerDeviceCalls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speaking_peer_device_calls.moc"
