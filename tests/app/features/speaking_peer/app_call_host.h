#pragma once

// The app hosting a peer call in the test's process, for tests inside the private network
// namespace: the call controller over the real WebRTC engine (test patterns for camera and
// microphone, or no device), wired as the providers wire it, on a stand-in of the test's own.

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
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/machine_time.h"

#include <memory>

namespace vesk::test {

// The app hosting a room of its own, its call controller wired as the providers wire it, over
// the real engine with the devices of the row.
struct AppHost {
    static constexpr int startTimeoutMs = 30000;

    AppHost(StandinProcess &server, host::GstWebRtcSettings devices)
        : root(server.url().toString())
        , scope(signInLobbyScope(root, QStringLiteral("app-host")))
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
                std::shared_ptr<SpeakingPeerDisplayNameStorage>(std::make_shared<FakeDisplayNames>())),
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
            startTimeoutMs);
        return session.sessionId;
    }

    // Starts the call as the guest of a room another learner hosts (the call joins it itself).
    void joinARoom(const QString &roomId)
    {
        awaitTask(call->configure(
                      QStringLiteral("Demo mode"), std::nullopt, SpeakingPeerSignalingRole::guest, roomId, roomId),
            startTimeoutMs);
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

    FakePluginRegistry plugins;
    QString root;
    LobbyScope scope;
    FakePreferences credentialPreferences;
    std::shared_ptr<OvSecureStorage> storage
        = std::make_shared<OvSecureStorage>(plugins.fakeSecureStore(), credentialPreferences);
    std::shared_ptr<RecordingSessionEnd> sessionEnd = std::make_shared<RecordingSessionEnd>(*storage);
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

inline host::GstWebRtcSettings devices(bool microphone, bool camera)
{
    host::GstWebRtcSettings settings{true};
    settings.testMicrophone = microphone;
    settings.testCamera = camera;
    settings.negotiationTimeoutMs = scaledMs(settings.negotiationTimeoutMs);
    return settings;
}

} // namespace vesk::test
