/*
 * Runs the search as coroutines: startSearch resolves token and name, connects the socket, watches
 * it and sends the request; the answers come back through onSocketEvent, and a match goes on to
 * completeMatch. State changes pass through changed, which tells the page and opens the call once
 * a match sets the navigation intent. The flags m_inQueue and m_codeJoin decide which answers
 * still count, and the m_withdrawals counter stops work that was cancelled during a wait. Since
 * the notifier can be destroyed at a suspension, the coroutines check a QPointer before they touch
 * members again.
 */
#include "features/speaking_peer/presentation/speaking_peer_lobby_notifier.h"

#include "core/providers/provider_container.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/services/speaking_peer_lobby_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"

#include <QPointer>

namespace vesk {

namespace {

// A search has no room yet, so its socket watch is registered under this fixed key instead of a
// room id.
const QString lobbyKey = QStringLiteral("__lobby__");

// The texts the lobby page shows for the search's message keys (so that the texts check knows them).
[[maybe_unused]] constexpr const char *lobbySearchMessageIds[] = {QT_TRID_NOOP("speakingPeerAuthRequired"),
    QT_TRID_NOOP("speakingPeerLobbyFull"), QT_TRID_NOOP("speakingPeerLobbySearchExpired"),
    QT_TRID_NOOP("speakingPeerLobbyConnectionFailed"), QT_TRID_NOOP("speakingPeerDisplayNameRequired"),
    QT_TRID_NOOP("speakingPeerLobbyDisplayNameTooLong"), QT_TRID_NOOP("speakingPeerLobbyDisplayNameNoDigits"),
    QT_TRID_NOOP("speakingPeerCodeRequired"), QT_TRID_NOOP("speakingPeerInvalidCode"),
    QT_TRID_NOOP("speakingPeerSignalingUnauthorized"), QT_TRID_NOOP("errorGeneric")};

} // namespace

SpeakingPeerLobbyNotifier::SpeakingPeerLobbyNotifier(QObject *parent)
    : QObject(parent)
{
}

SpeakingPeerLobbyNotifier::~SpeakingPeerLobbyNotifier()
{
    // Both timer callbacks capture a raw this, so they must not outlive the notifier.
    m_timeout.cancel();
    m_sivraPromptTimer.cancel();
    // A request still queued is withdrawn, so that nobody is matched with a page that is gone.
    if (m_inQueue && m_lobby)
        runDetached(
            [](std::shared_ptr<SpeakingPeerLobbyService> lobby) -> QCoro::Task<void> {
                // The lambda captures nothing and takes the service as a parameter: the coroutine
                // frame then owns a share of it and can finish after the notifier is gone.
                co_await lobby->cancelSearch();
            }(m_lobby),
            QStringLiteral("peer lobby withdraw"));
    releaseWatch();
}

ProviderContainer *SpeakingPeerLobbyNotifier::container() const
{
    return m_container ? m_container : appContainer();
}

TimerSource &SpeakingPeerLobbyNotifier::timers() const
{
    // The order is the timer source set by hand, then the container's, then the system's; a
    // missing container or a null provider value falls through to the last.
    if (m_timers)
        return *m_timers;
    ProviderContainer *owner = container();
    TimerSource *shared = owner ? owner->read(speakingPeerTimersProvider) : nullptr;
    return shared ? *shared : systemTimers();
}

std::shared_ptr<SpeakingPeerLobbyService> SpeakingPeerLobbyNotifier::lobbyService()
{
    if (!m_lobby)
        if (ProviderContainer *owner = container())
            m_lobby = owner->read(speakingPeerLobbyServiceProvider);
    return m_lobby;
}

std::shared_ptr<SpeakingPeerSocketClient> SpeakingPeerLobbyNotifier::socketClient()
{
    // Built on first use and kept. A null m_socket therefore means this notifier never needed a
    // socket, which releaseRoomSocket relies on.
    if (!m_socket)
        if (ProviderContainer *owner = container())
            m_socket = owner->read(speakingPeerSocketClientProvider);
    return m_socket;
}

void SpeakingPeerLobbyNotifier::setState(SpeakingPeerLobbyState next)
{
    if (next == m_state)
        return;
    const SpeakingPeerLobbyState previous = std::exchange(m_state, std::move(next));
    changed(previous);
}

void SpeakingPeerLobbyNotifier::changed(const SpeakingPeerLobbyState &previous)
{
    // update calls this after every change, even one that altered nothing; without the comparison
    // the page would get needless signals.
    if (previous == m_state)
        return;
    Q_EMIT stateChanged();
    if (!m_pageReactions)
        return;
    // The match opens the call in place of the page; the intent is cleared first.
    if (const std::optional<QVariantMap> query = speakingPeerLobbyCallQuery(previous, m_state)) {
        // Clearing the intent re-enters this method and emits stateChanged again, and a handler of
        // that signal may destroy the notifier. The query is already a separate value, so clearing
        // the match does not affect the navigation.
        const QPointer<SpeakingPeerLobbyNotifier> alive(this);
        clearNavigationIntent();
        if (alive)
            if (Router *router = rootNavigator().router())
                router->goNamed(QStringLiteral("speakingPeerCall"), {}, *query);
    }
}

// ---- search

void SpeakingPeerLobbyNotifier::start(const QString &fallbackLabel)
{
    m_pageLeave.start(this, [this] { onPageLeft(); });
    search(fallbackLabel);
    // Armed here and not in search, so a repeated search does not restart the delay: the 45
    // seconds count from the page's start.
    m_sivraPromptTimer = timers().singleShot(sivraPromptDelay, [this] { offerSivraIfSearching(); });
}

void SpeakingPeerLobbyNotifier::search(const QString &fallbackLabel)
{
    runDetached(startSearch(fallbackLabel), QStringLiteral("peer lobby search"));
}

QCoro::Task<void> SpeakingPeerLobbyNotifier::startSearch(QString fallbackLabel)
{
    // One request at a time, and no search once a room id join has begun; cancelSearch clears both
    // flags.
    if (m_inQueue || m_codeJoin)
        co_return;
    const QPointer<SpeakingPeerLobbyNotifier> alive(this);
    const quint64 withdrawals = m_withdrawals;
    // Compares the counter with its value at the start: if it was 3 and cancelSearch ran during a
    // wait, it is now 4 and this search stops. alive is tested first because the counter belongs
    // to the notifier and cannot be read once that is gone.
    const auto withdrawn = [&] { return !alive || m_withdrawals != withdrawals; };
    update([](SpeakingPeerLobbyState &s) {
        s.isSearching = true;
        s.errorMessageKey.reset();
        s.clearMatch();
        s.shouldNavigateToCall = false;
    });
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    try {
        const auto resolveToken = owner->read(speakingPeerAuthTokenResolverProvider);
        const std::optional<QString> token = co_await resolveToken();
        // Checked after each wait and before any state is written, so a cancelled search cannot
        // overwrite what cancelSearch left on the page.
        if (withdrawn())
            co_return;
        if (!token || token->isEmpty()) {
            update([](SpeakingPeerLobbyState &s) {
                s.isSearching = false;
                s.errorMessageKey = QStringLiteral("speakingPeerAuthRequired");
            });
            co_return;
        }
        // May throw a SpeakingPeerStateError carrying the refusal's key, which the first catch
        // below shows; an empty result is handled here as a missing name.
        const QString name = co_await searchDisplayName(fallbackLabel);
        if (withdrawn())
            co_return;
        if (name.isEmpty()) {
            update([](SpeakingPeerLobbyState &s) {
                s.isSearching = false;
                s.errorMessageKey = QStringLiteral("speakingPeerDisplayNameRequired");
            });
            co_return;
        }
        // Kept for completeMatch, which joins the matched room under the same name the queue was
        // given.
        m_searchDisplayName = name;
        const auto socket = socketClient();
        const auto lobby = lobbyService();
        co_await socket->connect(*token);
        if (withdrawn())
            co_return;
        // The watch of an earlier search goes first, so its events are not handled twice. The new
        // one is connected before findPartner sends the request, or a quick answer could be
        // missed.
        releaseWatch();
        m_lobbyWatch = socket->watchSession(lobbyKey);
        connect(m_lobbyWatch.get(), &SpeakingPeerSessionWatch::eventReceived, this,
            [this](const SpeakingPeerSocketEvent &event) { onSocketEvent(event); });
        connect(m_lobbyWatch.get(), &SpeakingPeerSessionWatch::serverClosed, this, [this] { onServerClosed(); });
        co_await lobby->findPartner(name);
        // Tested apart from withdrawn(), because taking the request back needs a live notifier. A
        // destroyed one can only stop here.
        if (!alive)
            co_return;
        if (withdrawn()) {
            // Withdrawn while the request went out: it is taken back.
            co_await leaveQueue();
            co_return;
        }
        // Set only once the request has gone out; from here the time-out, a server close and the
        // destructor treat it as something to end.
        m_inQueue = true;
        armTimeout();
    } catch (const SpeakingPeerStateError &error) {
        // For this type the message is itself a message key, so it goes to the page as it is. This
        // handler has to stand before the std::exception one to keep that key.
        if (!withdrawn())
            update([&](SpeakingPeerLobbyState &s) {
                s.isSearching = false;
                s.errorMessageKey = error.message();
            });
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeerPages).noquote()
            << "Peer lobby: the search could not start:" << speakingPeerLogText(error);
        // A server that refuses the learner's token is not a network to check: it says so.
        const bool refused = dynamic_cast<const SpeakingRoomSocketRefusedError *>(&error) != nullptr;
        if (!withdrawn())
            update([refused](SpeakingPeerLobbyState &s) {
                s.isSearching = false;
                s.errorMessageKey = refused ? QStringLiteral("speakingPeerSignalingUnauthorized")
                                            : QStringLiteral("speakingPeerLobbyConnectionFailed");
            });
    }
}

QCoro::Task<QString> SpeakingPeerLobbyNotifier::searchDisplayName(QString fallbackLabel)
{
    const QPointer<SpeakingPeerLobbyNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return QString();
    const std::optional<QString> storedName = owner->read(speakingPeerDisplayNameStorageProvider)->read();
    // The validator returns a refusal key, so an empty result means the name is accepted. A usable
    // stored name ends the lookup here, without reading the user.
    if (storedName && !storedName->trimmed().isEmpty() && !validateSpeakingPeerLobbyDisplayName(*storedName))
        co_return storedName->trimmed();
    std::optional<UserModel> user;
    try {
        // A failed read is only logged: user stays empty and the name is resolved from the stored
        // name and the fallback label.
        user = co_await owner->future(userFromSecureStorageProvider);
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeerPages).noquote() << "Peer lobby: no stored user:" << speakingPeerLogText(error);
    }
    // The empty name is not reported as missing, since the caller finds the search withdrawn
    // before it looks at the name.
    if (!alive)
        co_return QString();
    const QString name = resolveSpeakingPeerLocalIdentity(fallbackLabel, storedName, user).displayName;
    // The resolved name must pass the same rules as a stored one; the refusal key travels to
    // startSearch in the exception.
    if (const std::optional<QString> refusal = validateSpeakingPeerLobbyDisplayName(name))
        throw SpeakingPeerStateError::forKey(*refusal);
    co_return name;
}

void SpeakingPeerLobbyNotifier::armTimeout()
{
    // At most one time-out is pending, so a new search gets its full 120000 ms and is not cut
    // short by an older timer.
    m_timeout.cancel();
    m_timeout = timers().singleShot(searchTimeout, [this] {
        if (m_inQueue)
            runDetached(timeOut(), QStringLiteral("peer lobby time-out"));
    });
}

QCoro::Task<void> SpeakingPeerLobbyNotifier::timeOut()
{
    const QPointer<SpeakingPeerLobbyNotifier> alive(this);
    // Cleared before the wait, so that a server close or a refused socket during the withdrawal is
    // ignored by its handler.
    m_inQueue = false;
    co_await leaveQueue();
    if (!alive)
        co_return;
    update([](SpeakingPeerLobbyState &s) {
        s.isSearching = false;
        s.clearMatch();
        s.errorMessageKey = QStringLiteral("speakingPeerLobbySearchExpired");
    });
}

// Shared by the time-out, cancelSearch, joinWithCode and a search withdrawn late. It sends the
// cancel whether or not m_inQueue is set, and leaves the page's state to the caller.
QCoro::Task<void> SpeakingPeerLobbyNotifier::leaveQueue()
{
    const QPointer<SpeakingPeerLobbyNotifier> alive(this);
    m_timeout.cancel();
    if (const auto lobby = lobbyService()) {
        try {
            // A failure is logged and goes no further: the watch and the flag below must be
            // cleared even when the server cannot be reached.
            co_await lobby->cancelSearch();
        } catch (const std::exception &error) {
            qCDebug(lcSpeakingPeerPages).noquote() << "Peer lobby: cancel-search failed:" << speakingPeerLogText(error);
        }
    }
    if (!alive)
        co_return;
    releaseWatch();
    m_inQueue = false;
}

// Does nothing without a watch, so it can be called repeatedly. Disconnecting comes first, so that
// nothing emitted during the release reaches the handlers here.
void SpeakingPeerLobbyNotifier::releaseWatch()
{
    if (m_lobbyWatch) {
        m_lobbyWatch->disconnect(this);
        m_lobbyWatch->release();
        m_lobbyWatch.reset();
    }
}

// ---- the server's answers

void SpeakingPeerLobbyNotifier::onSocketEvent(const SpeakingPeerSocketEvent &event)
{
    // Once a room id is being joined, the queue's answers no longer count.
    if (m_codeJoin)
        return;
    std::visit(
        [&](const auto &e) {
            using E = std::decay_t<decltype(e)>;
            // The branch is chosen at compile time for each event type; a type without a branch
            // here is ignored.
            if constexpr (
                std::is_same_v<E,
                    SpeakingPeerLobbyWaitingEvent> || std::is_same_v<E, SpeakingPeerLobbyAlreadySearchingEvent>) {
                update([](SpeakingPeerLobbyState &s) { s.isSearching = true; });
            } else if constexpr (std::is_same_v<E, SpeakingPeerLobbyFullEvent>) {
                // The server did not take the search, so no time-out may follow and replace this
                // message with the expiry one.
                m_inQueue = false;
                m_timeout.cancel();
                update([](SpeakingPeerLobbyState &s) {
                    s.isSearching = false;
                    s.errorMessageKey = QStringLiteral("speakingPeerLobbyFull");
                });
            } else if constexpr (std::is_same_v<E, SpeakingPeerLobbySearchCancelledEvent>) {
                m_inQueue = false;
                m_timeout.cancel();
                update([](SpeakingPeerLobbyState &s) {
                    s.isSearching = false;
                    s.clearMatch();
                });
            } else if constexpr (std::is_same_v<E, SpeakingPeerSignalingErrorEvent>) {
                // The socket was refused on its way back: the server holds no search any more.
                if (e.key != QLatin1String("speakingPeerSignalingUnauthorized") || !m_inQueue)
                    return;
                m_inQueue = false;
                m_timeout.cancel();
                update([&e](SpeakingPeerLobbyState &s) {
                    s.isSearching = false;
                    s.errorMessageKey = e.key;
                });
            } else if constexpr (std::is_same_v<E, SpeakingPeerLobbyPartnerFoundEvent>) {
                m_inQueue = false;
                m_timeout.cancel();
                // The event is only a reference for the length of this call. completeMatch takes
                // its parameters by value, so the coroutine keeps its own copies across its waits.
                runDetached(
                    completeMatch(e.roomId, e.partnerDisplayName, e.hostToken), QStringLiteral("peer lobby match"));
            }
        },
        event);
}

void SpeakingPeerLobbyNotifier::onServerClosed()
{
    // The server let the socket go, and its queue with it: no answer to the search can come, so
    // the learner is told now rather than at the time-out.
    if (m_codeJoin || !m_inQueue)
        return;
    // Ends the search locally, without a cancel request; a second close then finds nothing queued
    // and returns above.
    m_inQueue = false;
    m_timeout.cancel();
    update([](SpeakingPeerLobbyState &s) {
        s.isSearching = false;
        s.errorMessageKey = QStringLiteral("speakingPeerLobbyConnectionFailed");
    });
}

QCoro::Task<void> SpeakingPeerLobbyNotifier::completeMatch(
    QString roomId, std::optional<QString> partnerName, std::optional<QString> hostToken)
{
    const QPointer<SpeakingPeerLobbyNotifier> alive(this);
    const quint64 withdrawals = m_withdrawals;
    const QString token = hostToken.value_or(QString()).trimmed();
    // The token decides the role: " abc " is trimmed to "abc" and makes a host, while an absent or
    // blank token makes a guest.
    const bool host = !token.isEmpty();
    const QString name = m_searchDisplayName.value_or(QString()).trimmed();
    ProviderContainer *owner = container();
    // Held locally, so that the room can still be left through it below if the notifier is
    // destroyed during the join.
    const auto socket = socketClient();
    if (!host && owner) {
        // Once joined, the host may offer before the call page listens: its offer waits for it.
        owner->read(speakingPeerSignalingServiceProvider)->holdSignaling(roomId);
    }
    if (host && owner) {
        // Stored (and listed for the logout wipe) before anything else: the call joins with it.
        const auto tokens = owner->read(speakingPeerHostTokenStorageProvider);
        co_await tokens->save(roomId, token);
    }
    bool joined = false;
    // Without a name or a socket the join is skipped but the match still stands, with joined left
    // false. The withdrawal check matters because saving the token above may have waited.
    if (!name.isEmpty() && socket && alive && m_withdrawals == withdrawals) {
        // Named first: g++ 12 destroys a temporary made inside a co_await expression twice.
        const std::optional<QString> joinToken = host ? std::optional<QString>(token) : std::nullopt;
        try {
            co_await socket->joinRoom(roomId, name, joinToken);
            // Remembered so that a withdrawn match leaves the room only if it really entered it.
            joined = true;
        } catch (const std::exception &error) {
            // The call joins the room again itself.
            qCWarning(lcSpeakingPeerPages).noquote()
                << "Peer lobby: joining the matched room failed:" << speakingPeerLogText(error);
        }
    }
    if (!alive || m_withdrawals != withdrawals) {
        // The learner left the page while the match was being joined: no call opens behind their
        // back, and the partner is told at once rather than after the room's grace.
        if (joined) {
            try {
                co_await socket->leaveRoom();
            } catch (const std::exception &error) {
                qCDebug(lcSpeakingPeerPages).noquote()
                    << "Peer lobby: leaving the matched room failed:" << speakingPeerLogText(error);
            }
        }
        co_return;
    }
    releaseWatch();
    // Comes last because this change makes changed open the call. isSearching stayed true until
    // now, which is how leavePage recognises a match still being joined.
    update([&](SpeakingPeerLobbyState &s) {
        s.isSearching = false;
        s.shouldNavigateToCall = true;
        s.matchedRoomId = roomId;
        s.partnerDisplayName = partnerName;
        s.matchedIsHost = host;
    });
}

// ---- cancel, room id, examiner

QCoro::Task<void> SpeakingPeerLobbyNotifier::cancelSearch()
{
    const QPointer<SpeakingPeerLobbyNotifier> alive(this);
    // This is what stops a startSearch or completeMatch suspended elsewhere: each compares the
    // counter with the value it saved. The flags alone would not do, as a new search could set
    // them again.
    ++m_withdrawals;
    m_inQueue = false;
    // A successful room id join leaves this set, so clearing it here is what allows another search
    // or join.
    m_codeJoin = false;
    m_timeout.cancel();
    co_await leaveQueue();
    if (!alive)
        co_return;
    update([](SpeakingPeerLobbyState &s) {
        s.isSearching = false;
        s.shouldNavigateToCall = false;
        s.clearMatch();
    });
}

QCoro::Task<void> SpeakingPeerLobbyNotifier::joinWithCode(QString text)
{
    if (m_codeJoin)
        co_return;
    // The field asks for the id out of the invitation link; the whole link pasted is read too.
    text = SpeakingPeerInviteLink::roomIdOrText(text);
    // A room id, or the short code a host shares, which the room service looks up.
    const bool byCode = SpeakingPeerRoomCode::isValid(text);
    const QString roomId = byCode ? SpeakingPeerRoomCode::normalize(text) : SpeakingPeerRoomId::normalize(text);
    // A recognised short code skips the room id check. Empty text asks for a code, other
    // unrecognised text is called invalid; both return before the queue is left, so a typing
    // mistake does not end a running search.
    if (roomId.isEmpty() || (!byCode && !SpeakingPeerRoomId::isValid(roomId))) {
        const QString key
            = roomId.isEmpty() ? QStringLiteral("speakingPeerCodeRequired") : QStringLiteral("speakingPeerInvalidCode");
        update([&](SpeakingPeerLobbyState &s) { s.errorMessageKey = key; });
        co_return;
    }
    const QPointer<SpeakingPeerLobbyNotifier> alive(this);
    // Set before the first wait: from here onSocketEvent drops the queue's answers, so a match
    // arriving while the queue is being left cannot compete with this join.
    m_codeJoin = true;
    update([](SpeakingPeerLobbyState &s) {
        s.errorMessageKey.reset();
        s.shouldNavigateToCall = false;
    });
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    const auto sessions = owner->read(speakingPeerSessionServiceProvider);
    std::optional<QString> failureKey;
    try {
        // The queue is left before the room is joined, so that no partner is matched with a
        // learner who is going elsewhere.
        co_await leaveQueue();
        // A typed room id is known already, so another hosted session is given up before joining.
        // Up to the alive check below only locals are used, since the notifier may be gone after
        // the first wait.
        if (!byCode)
            co_await sessions->abandonActiveHostSessionIfDifferentRoom(roomId);
        const SpeakingPeerSession session = co_await sessions->joinSession(roomId);
        // The code's room is known only now.
        if (byCode)
            co_await sessions->abandonActiveHostSessionIfDifferentRoom(session.sessionId);
        if (!alive)
            co_return;
        update([&](SpeakingPeerLobbyState &s) {
            s.isSearching = false;
            s.shouldNavigateToCall = true;
            // Taken from the session and not from the typed text, which for a short code is not
            // the room's id.
            s.matchedRoomId = session.sessionId;
            s.matchedIsHost = false;
        });
    } catch (const SpeakingPeerException &error) {
        failureKey = error.key();
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeerPages).noquote()
            << "Peer lobby: joining by room id failed:" << speakingPeerLogText(error);
        failureKey = QStringLiteral("speakingPeerInvalidCode");
    }
    // Success also returns here, with m_codeJoin still set, so neither a search nor a second join
    // starts while the call opens.
    if (!failureKey || !alive)
        co_return;
    update([&](SpeakingPeerLobbyState &s) {
        s.isSearching = false;
        s.errorMessageKey = failureKey;
    });
    // Only a failure gives the flag back, which lets the learner try again or search.
    m_codeJoin = false;
}

void SpeakingPeerLobbyNotifier::joinCode(const QString &text)
{
    runDetached(
        [](QPointer<SpeakingPeerLobbyNotifier> self, QString text) -> QCoro::Task<void> {
            co_await self->joinWithCode(std::move(text));
            // Sent after a refused text or a failed join as well as a successful one, so the
            // signal alone does not mean the room was joined.
            if (self)
                Q_EMIT self->joinFinished();
        }(this, text),
        QStringLiteral("peer lobby join"));
}

void SpeakingPeerLobbyNotifier::clearNavigationIntent()
{
    update([](SpeakingPeerLobbyState &s) {
        // The intent works once: left set, it would remain in the state after the call had been
        // opened.
        s.shouldNavigateToCall = false;
        s.clearMatch();
    });
}

void SpeakingPeerLobbyNotifier::leave()
{
    // Stopped first, so that the page closing afterwards is not taken for a second departure and
    // handled by onPageLeft too.
    m_pageLeave.stop();
    leavePage(Withdraw::always, QStringLiteral("peer lobby leave"));
}

void SpeakingPeerLobbyNotifier::leavePage(Withdraw withdraw, const QString &what)
{
    runDetached(
        [](QPointer<SpeakingPeerLobbyNotifier> self, Withdraw withdraw) -> QCoro::Task<void> {
            // isSearching covers what m_inQueue misses: a search still starting, and a match being
            // joined, for which m_inQueue is already false. A room id join is excepted there
            // because isSearching may remain from the search it replaced.
            if (withdraw == Withdraw::always || self->m_inQueue || (self->m_state.isSearching && !self->m_codeJoin))
                co_await self->cancelSearch();
            if (!self)
                co_return;
            // Comes after the withdrawal, which still needs the socket and also drops the lobby
            // watch that would count as a use of it.
            self->releaseRoomSocket();
            Q_EMIT self->leaveFinished();
        }(this, withdraw),
        what);
}

void SpeakingPeerLobbyNotifier::releaseRoomSocket()
{
    // Only a socket this search used: reading the provider would build one.
    if (m_socket)
        m_socket->releaseIfUnused();
}

void SpeakingPeerLobbyNotifier::onPageLeft()
{
    // Left through the shell: as by the back arrow, but a search that already ended (timed out,
    // refused, the examiner chosen) is not withdrawn a second time. A match still being joined
    // is withdrawn: no call opens behind the learner's back.
    m_sivraPromptTimer.cancel();
    leavePage(Withdraw::whileSearching, QStringLiteral("peer lobby left"));
}

void SpeakingPeerLobbyNotifier::chooseSivra()
{
    runDetached(
        [](QPointer<SpeakingPeerLobbyNotifier> self) -> QCoro::Task<void> {
            // The signal waits for the withdrawal, so the learner is out of the queue before the
            // examiner opens.
            co_await self->cancelSearch();
            if (self)
                Q_EMIT self->sivraChosen();
        }(this),
        QStringLiteral("peer lobby examiner"));
}

void SpeakingPeerLobbyNotifier::offerSivraIfSearching()
{
    // If the search has ended when the timer fires, nothing is offered and the flag stays false;
    // the timer fires once per start, so a later search alone brings no offer.
    if (m_sivraPromptShown || !m_state.isSearching || m_state.shouldNavigateToCall)
        return;
    m_sivraPromptShown = true;
    Q_EMIT sivraPromptRequested();
}

} // namespace vesk
