#include "features/speaking_peer/presentation/speaking_peer_lobby_notifier.h"

#include "core/providers/provider_container.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/services/speaking_peer_lobby_service.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

namespace {

const QString lobbyWatchKey = QStringLiteral("__lobby__");

} // namespace

SpeakingPeerLobbyNotifier::SpeakingPeerLobbyNotifier(QObject *parent)
    : QObject(parent)
{
}

SpeakingPeerLobbyNotifier::~SpeakingPeerLobbyNotifier()
{
    // A request still queued is withdrawn from the server's queue.
    if (m_inQueue) {
        if (ProviderContainer *owner = container())
            runDetached(
                owner->read(speakingPeerLobbyServiceProvider)->cancelSearch(), QStringLiteral("peer lobby cancel"));
    }
    if (m_lobbyWatch)
        m_lobbyWatch->release();
}

ProviderContainer *SpeakingPeerLobbyNotifier::container() const
{
    return m_container ? m_container : appContainer();
}

void SpeakingPeerLobbyNotifier::setState(SpeakingPeerLobbyState next)
{
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

QCoro::Task<void> SpeakingPeerLobbyNotifier::startSearch(QString fallbackName)
{
    if (m_inQueue)
        co_return;
    const QPointer<SpeakingPeerLobbyNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    setState({});
    const auto fail = [&](const QString &key) {
        SpeakingPeerLobbyState next = m_state;
        next.isSearching = false;
        next.errorMessageKey = key;
        setState(next);
    };
    try {
        // Named first: g++ 12 destroys a temporary made inside a co_await expression twice.
        const SpeakingPeerAuthTokenResolver resolveToken = owner->read(speakingPeerAuthTokenResolverProvider);
        const auto lobby = owner->read(speakingPeerLobbyServiceProvider);
        const std::optional<QString> token = co_await resolveToken();
        if (!alive)
            co_return;
        if (!token || token->isEmpty()) {
            fail(QStringLiteral("speakingPeerAuthRequired"));
            co_return;
        }
        std::optional<QString> name = owner->read(speakingPeerDisplayNameStorageProvider)->read();
        if (!name || validateSpeakingPeerLobbyDisplayName(*name)) {
            const std::optional<UserModel> user = co_await owner->future(userFromSecureStorageProvider);
            if (!alive)
                co_return;
            name = resolveSpeakingPeerLocalIdentity(fallbackName, name, user).displayName;
            if (const auto refused = validateSpeakingPeerLobbyDisplayName(*name))
                throw SpeakingPeerStateError(*refused);
        }
        m_socket = owner->read(speakingPeerSocketClientProvider);
        co_await m_socket->connect(*token);
        if (!alive)
            co_return;
        if (m_lobbyWatch)
            m_lobbyWatch->release();
        m_lobbyWatch = m_socket->watchSession(lobbyWatchKey);
        co_await lobby->findPartner(*name);
        if (alive)
            m_inQueue = true;
    } catch (const SpeakingPeerStateError &error) {
        if (alive)
            fail(error.messageKey());
    } catch (const std::exception &error) {
        qWarning().noquote() << "Peer lobby: the search could not start:" << error.what();
        if (alive)
            fail(QStringLiteral("speakingPeerLobbyConnectionFailed"));
    }
}

QCoro::Task<void> SpeakingPeerLobbyNotifier::cancelSearch()
{
    const QPointer<SpeakingPeerLobbyNotifier> alive(this);
    m_inQueue = false;
    if (ProviderContainer *owner = container()) {
        const auto lobby = owner->read(speakingPeerLobbyServiceProvider);
        try {
            co_await lobby->cancelSearch();
        } catch (const std::exception &error) {
            qDebug().noquote() << "Peer lobby: cancel-search failed:" << error.what();
        }
    }
    if (!alive)
        co_return;
    if (m_lobbyWatch) {
        m_lobbyWatch->release();
        m_lobbyWatch.reset();
    }
    SpeakingPeerLobbyState next = m_state;
    next.isSearching = false;
    next.shouldNavigateToCall = false;
    next.matchedRoomId.reset();
    next.partnerDisplayName.reset();
    next.matchedIsHost = false;
    setState(next);
}

void SpeakingPeerLobbyNotifier::clearNavigationIntent()
{
    SpeakingPeerLobbyState next = m_state;
    next.shouldNavigateToCall = false;
    next.matchedRoomId.reset();
    next.partnerDisplayName.reset();
    next.matchedIsHost = false;
    setState(next);
}

} // namespace vesk
