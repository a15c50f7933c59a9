/*
 * Wires the peer-speaking feature together: each provider pairs a name with a builder that takes
 * its dependencies from the container through ref.watch. Dependencies run one way, from HTTP,
 * secure storage and the plugins through the API, socket and WebRTC clients up to the services
 * that the call page reads. The services that talk to the room share one socket client, so
 * joining, signaling, reporting and media act on the same connection. Clients that hold outside
 * resources register their own teardown with onDispose. The last provider is there for its side
 * effect, listening for links, and not for its value.
 */
#include "features/speaking_peer/domain/speaking_peer_providers.h"

#include "config/env/environment.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/router/app_router.h"
#include "core/storage/ov_secure_storage.h"
#include "core/utils/clock.h"
#include "core/utils/run_detached.h"
#include "features/speaking_peer/data/api/speaking_room_api_client.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/data/speaking_peer_repository_impl.h"
#include "features/speaking_peer/data/webrtc/speaking_peer_webrtc_client.h"
#include "features/speaking_peer/services/speaking_peer_call_media_service.h"
#include "features/speaking_peer/services/speaking_peer_deep_link_listener.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_ice_servers_service.h"
#include "features/speaking_peer/services/speaking_peer_lobby_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"
#include "vesk/platform/app_links.h"
#include "vesk/platform/channels.h"
#include "vesk/platform/webrtc.h"

#include <QTimer>

namespace vesk {

// The HTTP client is dereferenced without a check, so its provider must yield one before this is
// built.
const Provider<std::shared_ptr<SpeakingRoomApiClient>> speakingRoomApiClientProvider{"speakingRoomApiClient",
    [](Ref &ref) { return std::make_shared<SpeakingRoomApiClient>(*ref.watch(httpClientProvider)); }, {}};

const Provider<std::shared_ptr<SpeakingPeerIceServersService>> speakingPeerIceServersServiceProvider{
    "speakingPeerIceServersService",
    [](Ref &ref) { return std::make_shared<SpeakingPeerIceServersService>(ref.watch(speakingRoomApiClientProvider)); },
    {}};

// The repository and the host socket service are both given this one storage, so a host token
// written through one can be found by the other.
const Provider<std::shared_ptr<SpeakingPeerHostTokenStorage>> speakingPeerHostTokenStorageProvider{
    "speakingPeerHostTokenStorage",
    [](Ref &ref) -> std::shared_ptr<SpeakingPeerHostTokenStorage> {
        // The credential store lives as long as the container.
        return std::make_shared<SpeakingPeerHostTokenStorageImpl>(*ref.watch(ovSecureStorageProvider));
    },
    {}};

const Provider<std::shared_ptr<SpeakingPeerRepository>> speakingPeerRepositoryProvider{"speakingPeerRepository",
    [](Ref &ref) -> std::shared_ptr<SpeakingPeerRepository> {
        return std::make_shared<SpeakingPeerRepositoryImpl>(
            ref.watch(speakingRoomApiClientProvider), ref.watch(speakingPeerHostTokenStorageProvider));
    },
    {}};

const Provider<std::shared_ptr<SpeakingPeerSessionService>> speakingPeerSessionServiceProvider{
    "speakingPeerSessionService",
    [](Ref &ref) { return std::make_shared<SpeakingPeerSessionService>(ref.watch(speakingPeerRepositoryProvider)); },
    {}};

// Built as the concrete client but handed out as the interface, so dependents don't see the
// transport. A second instance would split the room: the notifier would watch one connection while
// joins and signaling went over another.
const Provider<std::shared_ptr<SpeakingPeerSocketClient>> speakingPeerSocketClientProvider{"speakingPeerSocketClient",
    [](Ref &ref) -> std::shared_ptr<SpeakingPeerSocketClient> {
        // The base URL is read when the builder runs; the transport then belongs to the client
        // alone.
        auto client = std::make_shared<SpeakingRoomSocketClient>(
            std::make_unique<IoSpeakingRoomSocketTransport>(Environment::apiBaseUrl()));
        // The callback holds a strong reference, so the client still exists when its dispose runs.
        ref.onDispose([client] { client->dispose(); });
        return client;
    },
    {}};

// The notifier starts watching the room on the same socket client before it joins through this
// service.
const Provider<std::shared_ptr<SpeakingPeerHostSocketService>> speakingPeerHostSocketServiceProvider{
    "speakingPeerHostSocketService",
    [](Ref &ref) {
        return std::make_shared<SpeakingPeerHostSocketService>(
            ref.watch(speakingPeerSocketClientProvider), ref.watch(speakingPeerHostTokenStorageProvider));
    },
    {}};

const Provider<SpeakingPeerAuthTokenResolver> speakingPeerAuthTokenResolverProvider{"speakingPeerAuthTokenResolver",
    [](Ref &ref) -> SpeakingPeerAuthTokenResolver {
        // Held weakly, so copies of the resolver kept by other objects do not prolong the store's
        // life.
        std::weak_ptr<OvSecureStorage> weak = ref.watch(ovSecureStorageProvider);
        // The capture is read only before the await. From then on the local strong pointer in the
        // coroutine frame keeps the store alive, even if the closure is gone.
        return [weak]() -> QCoro::Task<std::optional<QString>> {
            const auto storage = weak.lock();
            // A store that is gone reads as no token: the notifier's connectAndJoinAsHost then
            // returns false, and the call ends with speakingPeerAuthRequired.
            if (!storage)
                co_return std::nullopt;
            co_return co_await storage->getAuthToken();
        };
    },
    {}};

const Provider<std::shared_ptr<SpeakingPeerLobbyService>> speakingPeerLobbyServiceProvider{"speakingPeerLobbyService",
    [](Ref &ref) { return std::make_shared<SpeakingPeerLobbyService>(ref.watch(speakingPeerSocketClientProvider)); },
    {}};

const Provider<std::shared_ptr<SpeakingPeerDisplayNameStorage>> speakingPeerDisplayNameStorageProvider{
    "speakingPeerDisplayNameStorage",
    [](Ref &) -> std::shared_ptr<SpeakingPeerDisplayNameStorage> {
        return std::make_shared<SpeakingPeerDisplayNameLocalStorage>();
    },
    {}};

// The call notifier sets the host role on this instance before it shuffles a topic, and the media
// service works with the same one.
const Provider<std::shared_ptr<SpeakingPeerSignalingService>> speakingPeerSignalingServiceProvider{
    "speakingPeerSignalingService",
    [](Ref &ref) {
        return std::make_shared<SpeakingPeerSignalingService>(ref.watch(speakingPeerSocketClientProvider));
    },
    {}};

const Provider<std::shared_ptr<SpeakingPeerWebRtcClient>> speakingPeerWebRtcClientProvider{"speakingPeerWebRtcClient",
    [](Ref &ref) -> std::shared_ptr<SpeakingPeerWebRtcClient> {
        // Taken by reference, so there is no path without the plugin here, unlike the optional
        // link plugin below.
        auto &engine = pluginRegistry().require<platform::WebRtcPlugin>(platform::channels::webRtc);
        auto client = std::make_shared<SpeakingRoomWebRtcClient>(engine);
        // The client's dispose is a coroutine and this callback is not one, so the task is run
        // detached instead of awaited.
        ref.onDispose([client] { runDetached(client->dispose(), QStringLiteral("speaking peer WebRTC dispose")); });
        return client;
    },
    {}};

const Provider<std::shared_ptr<SpeakingPeerCallMediaService>> speakingPeerCallMediaServiceProvider{
    "speakingPeerCallMediaService",
    [](Ref &ref) {
        // Weak for the same reason as the token resolver: the media service must not extend the
        // life of the ICE service.
        std::weak_ptr<SpeakingPeerIceServersService> ice = ref.watch(speakingPeerIceServersServiceProvider);
        // Token and ICE servers are passed as functions, not values, so they are looked up when
        // called and not frozen when the service is built.
        return std::make_shared<SpeakingPeerCallMediaService>(ref.watch(speakingPeerWebRtcClientProvider),
            ref.watch(speakingPeerSignalingServiceProvider), ref.watch(speakingPeerSocketClientProvider),
            ref.watch(speakingPeerAuthTokenResolverProvider), [ice]() -> QCoro::Task<QList<QVariantMap>> {
                const auto service = ice.lock();
                // Without the service the caller gets an empty list, not an error.
                if (!service)
                    co_return QList<QVariantMap>();
                co_return co_await service->resolveIceServers();
            });
    },
    {}};

// A plain pointer that owns nothing: users must not delete the timer source.
const Provider<TimerSource *> speakingPeerTimersProvider{
    "speakingPeerTimers", [](Ref &) -> TimerSource * { return &systemTimers(); }, {}};

const Provider<bool> speakingPeerDeepLinkBinderProvider{
    "speakingPeerDeepLinkBinder", [](Ref &ref) {
        const std::shared_ptr<Router> router = ref.watch(appRouterProvider);
        auto *links = pluginRegistry().find<platform::AppLinksPlugin>(platform::channels::appLinks);
        // Without a link plugin there is nothing to listen to; the result is still true, so it
        // does not tell whether a listener exists.
        if (!links)
            return true;
        auto listener = std::make_shared<SpeakingPeerDeepLinkListener>(router.get(), *links);
        // Started from the event loop: a navigation must not run inside the build of a provider.
        std::weak_ptr<SpeakingPeerDeepLinkListener> weak = listener;
        // The router is the context object, so Qt drops the pending call if the router is
        // destroyed first; the weak pointer covers a listener that went away before the event loop
        // got here.
        QTimer::singleShot(0, router.get(), [weak] {
            if (auto live = weak.lock())
                live->start();
        });
        // This capture is the only strong reference left once the builder returns. Without it the
        // listener would be destroyed at once, and the queued start would find nothing to run.
        ref.onDispose([listener] { listener->dispose(); });
        return true;
    }};

} // namespace vesk
