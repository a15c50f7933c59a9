// The peer-conversation feature: its branch of the shell, the invite-link binder and its steps of
// the logout wipe (the hosted room with its host token, every other host token left on the
// device, then the visited room).

#include "core/providers/provider_container.h"
#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/storage/ov_secure_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_active_session_local_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"

namespace vesk {

namespace {

QVariantMap callArguments(const RouterState &state)
{
    return {{QStringLiteral("sessionId"), optionalQuery(state, QStringLiteral("sessionId"))},
        {QStringLiteral("roomId"), optionalQueryOrElse(state, QStringLiteral("roomId"), QStringLiteral("code"))},
        {QStringLiteral("partnerNameKey"), optionalQuery(state, QStringLiteral("partnerNameKey"))},
        {QStringLiteral("partnerName"), optionalQuery(state, QStringLiteral("partnerName"))},
        {QStringLiteral("role"),
            state.queryParameter(QStringLiteral("role")) == QLatin1String("host") ? QStringLiteral("host")
                                                                                  : QStringLiteral("guest")},
        {QStringLiteral("fromLobby"), queryFlag(state, QStringLiteral("fromLobby"))}};
}

QCoro::Task<void> clearHostedRoom(platform::PreferencesPlugin &preferences)
{
    SpeakingPeerActiveHostSessionLocalStorage hostSession(
        &preferences, std::make_shared<SpeakingPeerHostTokenStorageImpl>(OvSecureStorage::instance(), &preferences));
    co_await hostSession.clear();
}

QCoro::Task<void> clearHostTokens(platform::PreferencesPlugin &preferences)
{
    SpeakingPeerHostTokenStorageImpl tokens(OvSecureStorage::instance(), &preferences);
    co_await tokens.clearAll();
}

} // namespace

void registerSpeakingPeerFeature(FeatureRegistry &features)
{
    features.shellRoute(40, 10,
        pageRoute("/speaking-peer", "speakingPeer", "SpeakingPeerEntryPage", noArguments,
            {pageRoute("lobby", "speakingPeerLobby", "SpeakingPeerLobbyPage"),
                pageRoute("host", "speakingPeerHost", "SpeakingPeerHostWaitingPage"),
                pageRoute("join", "speakingPeerJoin", "SpeakingPeerJoinPage",
                    [](const RouterState &state) {
                        return QVariantMap{{QStringLiteral("roomId"), optionalQuery(state, QStringLiteral("roomId"))}};
                    }),
                pageRoute("call", "speakingPeerCall", "SpeakingPeerCallPage", callArguments)}));

    features.page(QStringLiteral("SpeakingPeerEntryPage"));
    features.page(QStringLiteral("SpeakingPeerCallPage"));
    features.page(QStringLiteral("SpeakingPeerHostWaitingPage"));
    features.page(QStringLiteral("SpeakingPeerJoinPage"));
    features.page(QStringLiteral("SpeakingPeerLobbyPage"));

    features.binder(20, speakingPeerDeepLinkBinderProvider);

    // The next learner never inherits this one's room socket: its room is left (or its search
    // withdrawn) and the socket of the old token closed, the room and host token forgotten.
    features.onSessionChange([] {
        if (ProviderContainer *container = appContainer())
            container->read(speakingPeerSocketClientProvider)->endSession();
    });

    features.asyncWipeStep(260, QStringLiteral("hosted room"), clearHostedRoom);
    features.asyncWipeStep(265, QStringLiteral("host tokens"), clearHostTokens);
    features.wipeStep(270, QStringLiteral("visited room"), [](platform::PreferencesPlugin &preferences) {
        SpeakingPeerActiveGuestSessionLocalStorage(&preferences).clear();
    });
}

} // namespace vesk
