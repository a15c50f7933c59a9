#pragma once

#include "core/providers/providers.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vesk {

class SpeakingRoomApiClient;
class SpeakingPeerIceServersService;
class SpeakingPeerHostTokenStorage;
class SpeakingPeerRepository;
class SpeakingPeerSessionService;
class SpeakingPeerSocketClient;
class SpeakingPeerHostSocketService;
class SpeakingPeerLobbyService;
class SpeakingPeerDisplayNameStorage;
class SpeakingPeerSignalingService;
class SpeakingPeerWebRtcClient;
class SpeakingPeerCallMediaService;
class TimerSource;

// The peer rooms' services, one each per container, kept for the container's life.
extern const Provider<std::shared_ptr<SpeakingRoomApiClient>> speakingRoomApiClientProvider;
extern const Provider<std::shared_ptr<SpeakingPeerIceServersService>> speakingPeerIceServersServiceProvider;
extern const Provider<std::shared_ptr<SpeakingPeerHostTokenStorage>> speakingPeerHostTokenStorageProvider;
extern const Provider<std::shared_ptr<SpeakingPeerRepository>> speakingPeerRepositoryProvider;
extern const Provider<std::shared_ptr<SpeakingPeerSessionService>> speakingPeerSessionServiceProvider;
// The one room socket client, on the API base URL; disposed with the container.
extern const Provider<std::shared_ptr<SpeakingPeerSocketClient>> speakingPeerSocketClientProvider;
extern const Provider<std::shared_ptr<SpeakingPeerHostSocketService>> speakingPeerHostSocketServiceProvider;
// The access token at the time of each call (nothing when signed out).
using SpeakingPeerAuthTokenResolver = std::function<QCoro::Task<std::optional<QString>>()>;
extern const Provider<SpeakingPeerAuthTokenResolver> speakingPeerAuthTokenResolverProvider;
extern const Provider<std::shared_ptr<SpeakingPeerLobbyService>> speakingPeerLobbyServiceProvider;
extern const Provider<std::shared_ptr<SpeakingPeerDisplayNameStorage>> speakingPeerDisplayNameStorageProvider;
extern const Provider<std::shared_ptr<SpeakingPeerSignalingService>> speakingPeerSignalingServiceProvider;
// The one peer-connection client, on the WebRTC plugin; disposed with the container.
extern const Provider<std::shared_ptr<SpeakingPeerWebRtcClient>> speakingPeerWebRtcClientProvider;
extern const Provider<std::shared_ptr<SpeakingPeerCallMediaService>> speakingPeerCallMediaServiceProvider;

// The timers of the peer pages' waits (the lobby's time-out and examiner offer): the system's;
// tests put a manual clock here.
extern const Provider<TimerSource *> speakingPeerTimersProvider;

// Listens for room invitations handed to the app and opens the join page for them (no value).
extern const Provider<bool> speakingPeerDeepLinkBinderProvider;

} // namespace vesk
