/*
 * Drives a host's wait for a partner, from the display name through opening or resuming the room
 * to the move into the call or back to the entry page. Changes go through update into setState,
 * which stores the new state, emits stateChanged and then runs the page's notices and navigation
 * synchronously. Socket events, a status poll and the expiry timer feed that same state; a partner
 * ends in markGuestJoined, a terminal event in endRoom. Coroutines that touch members after a
 * co_await hold a QPointer to the notifier and test it first, since the page may have closed
 * meanwhile.
 */
#include "features/speaking_peer/presentation/speaking_peer_host_waiting_notifier.h"

#include "core/localization/text_key.h"
#include "core/providers/provider_container.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/guest_session_service.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/services/speaking_peer_host_socket_service.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace vesk {

namespace {

// The texts the waiting page shows for the room's message keys (so that the texts check knows them).
[[maybe_unused]] constexpr const char *hostWaitingMessageIds[]
    = {QT_TRID_NOOP("speakingPeerRoomRateLimited"), QT_TRID_NOOP("speakingPeerAuthRequired"),
        QT_TRID_NOOP("speakingPeerRoomNotFound"), QT_TRID_NOOP("speakingPeerServerShuttingDown"),
        QT_TRID_NOOP("speakingPeerSessionExpired"), QT_TRID_NOOP("speakingPeerSessionEnded"),
        QT_TRID_NOOP("speakingPeerAlreadyInRoom"), QT_TRID_NOOP("speakingPeerSignalingUnauthorized"),
        QT_TRID_NOOP("speakingPeerInviteLinkCopied"), QT_TRID_NOOP("errorGeneric")};

// The keys of the table above: any other key has no text on this page.
bool hostWaitingKeyHasText(const QString &key)
{
    for (const char *id : hostWaitingMessageIds)
        if (key == QLatin1String(id))
            return true;
    // A key without a text is skipped quietly: its notice is not shown, but the clearing or
    // navigation that belongs to the reaction still happens.
    return false;
}

} // namespace

SpeakingPeerHostWaitingNotifier::SpeakingPeerHostWaitingNotifier(QObject *parent)
    : QObject(parent)
{
}

SpeakingPeerHostWaitingNotifier::~SpeakingPeerHostWaitingNotifier()
{
    // The room stays stored (and joined) for the call or a later resume; only the timers and
    // this page's room watch go.
    m_expiryTimer.cancel();
    m_sivraPromptTimer.cancel();
    stopGuestPolling();
    detachSocket();
}

ProviderContainer *SpeakingPeerHostWaitingNotifier::container() const
{
    // May still be null when neither container exists; the coroutines test for that before reading
    // a provider.
    return m_container ? m_container : appContainer();
}

void SpeakingPeerHostWaitingNotifier::setState(SpeakingPeerHostWaitingState next)
{
    // An update that changes nothing ends here, so it neither signals nor repeats a notice.
    if (next == m_state)
        return;
    // The new state is in place before the signal, so a slot that reads state() gets the new
    // values, while the old ones stay at hand for the comparison in the page reactions.
    const SpeakingPeerHostWaitingState previous = std::exchange(m_state, std::move(next));
    Q_EMIT stateChanged();
    if (m_pageReactions)
        applyPageReactions(previous, m_state);
}

// setState passes m_state itself as next, so the clear calls below change next while this method
// runs. They also re-enter setState and this method, where lowered flags and emptied keys ask for
// no reaction. What is needed from next must therefore be read before the matching clear, and
// alive is tested before the notifier is used again after a step that may have closed the page.
void SpeakingPeerHostWaitingNotifier::applyPageReactions(
    const SpeakingPeerHostWaitingState &previous, const SpeakingPeerHostWaitingState &next)
{
    const QPointer<SpeakingPeerHostWaitingNotifier> alive(this);
    // Worked out once, before anything is cleared, so the later branches do not depend on the
    // state as it changes underneath.
    const SpeakingPeerHostWaitingPageReaction reaction = speakingPeerHostWaitingPageReaction(previous, next);
    if (reaction.successKey && hostWaitingKeyHasText(*reaction.successKey))
        VkSnackBar::showSuccess(TextKey(*reaction.successKey));
    if (reaction.infoKey && hostWaitingKeyHasText(*reaction.infoKey))
        VkSnackBar::showInfo(TextKey(*reaction.infoKey));
    if (reaction.navigateToEntry) {
        // navigateToEntry is set only when next has an error key, so the dereference holds. The
        // text must be shown before clearTransientMessages empties that key.
        if (hostWaitingKeyHasText(*next.errorMessageKey))
            VkSnackBar::showInfo(TextKey(*next.errorMessageKey));
        clearTransientMessages();
        clearNavigationIntent();
        if (alive)
            if (Router *router = rootNavigator().router())
                router->goNamed(QStringLiteral("speakingPeer"));
        return;
    }
    // Emptying the keys lets the same notice appear again. Copying the link twice goes null, key,
    // null, key; with the key left standing, the second copy would give an equal state and
    // setState would return early.
    if (reaction.clearTransientMessages)
        clearTransientMessages();
    if (!alive)
        return;
    // A set but empty name means that a partner joined without one; an unset name means that
    // nobody joined in this change.
    if (reaction.partnerJoinedName) {
        // Without a name from the room the partner is the demo label, in the active language.
        const QString shownName = reaction.partnerJoinedName->isEmpty() ? qtTrId("speakingPeerPartnerDemoLabel")
                                                                        : *reaction.partnerJoinedName;
        VkSnackBar::showSuccess(TextKey(QT_TRID_NOOP("speakingPeerPartnerJoinedSession"), {shownName}));
        // The query carries the name as the room gave it, not the label shown in the notice, and
        // is built before clearNavigationIntent can bring the page down.
        const QVariantMap query
            = SpeakingPeerCallRouteQuery::build(QStringLiteral("host"), next.sessionCode.value_or(QString()),
                next.sessionId.value_or(QString()), next.joinedParticipantDisplayName);
        clearNavigationIntent();
        if (alive)
            if (Router *router = rootNavigator().router())
                router->goNamed(QStringLiteral("speakingPeerCall"), {}, query);
        return;
    }
    if (reaction.showSivraPrompt)
        Q_EMIT sivraPromptRequested();
}

// ---- start

void SpeakingPeerHostWaitingNotifier::open(const QString &fallbackLabel)
{
    // Runs detached because QML calls this as a plain method and cannot await the task; the label
    // names the task.
    runDetached(openRoom(fallbackLabel), QStringLiteral("peer waiting room open"));
}

QCoro::Task<void> SpeakingPeerHostWaitingNotifier::openRoom(QString fallbackLabel)
{
    const QPointer<SpeakingPeerHostWaitingNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    // Named first: g++ 12 destroys a temporary made inside a co_await expression twice.
    SpeakingPeerDisplayNameAsker ask
        = [this](bool lobby, std::optional<QString> initial) { return askDisplayName(lobby, std::move(initial)); };
    // Holds the weak pointer rather than this, so the question can still be asked after the
    // notifier is gone.
    std::function<bool()> pageShown = [alive] { return !alive.isNull(); };
    const bool named = co_await ensureSpeakingPeerDisplayName(*owner, ask, pageShown, false);
    if (!alive)
        co_return;
    // Without a name no room is opened or created; the page is only asked to close.
    if (!named) {
        Q_EMIT closeRequested();
        co_return;
    }
    co_await resumeOrCreateSession(fallbackLabel);
}

QCoro::Task<std::optional<QString>> SpeakingPeerHostWaitingNotifier::askDisplayName(
    bool forLobby, std::optional<QString> initialName)
{
    const QPointer<SpeakingPeerHostWaitingNotifier> alive(this);
    // One request is current at a time: an older one is cancelled before the new one takes its
    // place.
    if (m_request)
        m_request->cancel();
    // The notifier is the parent, so a request still open when the page closes is deleted with it;
    // the QPointer then reads null.
    QPointer<SpeakingPeerDisplayNameRequest> request
        = new SpeakingPeerDisplayNameRequest(forLobby, initialName.value_or(QString()), this);
    m_request = request;
    Q_EMIT displayNameRequestChanged();
    const std::optional<QString> answer = co_await request->result();
    if (!alive)
        co_return std::nullopt;
    // A later call may have put its own request here during the wait. That one must stay, so the
    // member is cleared only if it is still this call's request.
    if (m_request == request) {
        m_request = nullptr;
        Q_EMIT displayNameRequestChanged();
    }
    // Deletion waits for the event loop because the request may still be on the call stack that
    // resumed this coroutine.
    if (request)
        request->deleteLater();
    co_return answer;
}

bool SpeakingPeerHostWaitingNotifier::copyToClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // With an empty text the clipboard keeps what it held, and false tells the page that nothing
    // was copied. Being static, this cannot raise the notice; notifyInviteLinkCopied does that.
    if (!clipboard || text.isEmpty())
        return false;
    clipboard->setText(text);
    return true;
}

// Enters the same path as open, but without asking for a display name first.
void SpeakingPeerHostWaitingNotifier::start(const QString &fallbackLabel)
{
    runDetached(resumeOrCreateSession(fallbackLabel), QStringLiteral("peer waiting room start"));
}

QCoro::Task<void> SpeakingPeerHostWaitingNotifier::resumeOrCreateSession(QString fallbackLabel)
{
    // A stored sessionId means that a room is already open here, so a repeated start does nothing.
    if (m_state.sessionId)
        co_return;
    const QPointer<SpeakingPeerHostWaitingNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    if (!m_socketClient)
        m_socketClient = owner->read(speakingPeerSocketClientProvider);
    // Checked before isCreating is raised: the return below would otherwise leave the page showing
    // a room in the making.
    const bool guestEnded = co_await GuestSessionLifecycle::endIfGuestAccessTokenExpired();
    if (!alive || guestEnded)
        co_return;
    m_fallbackLabel = fallbackLabel;
    update([](SpeakingPeerHostWaitingState &s) {
        s.isCreating = true;
        s.errorMessageKey.reset();
    });
    const auto sessions = owner->read(speakingPeerSessionServiceProvider);
    std::optional<QString> failureKey;
    try {
        const std::optional<SpeakingPeerActiveHostSessionResume> resume
            = co_await sessions->tryResumeActiveHostSession();
        if (!alive)
            co_return;
        if (resume) {
            // Both calls to applyHostSession pass the code before the id. What the resume names
            // roomId takes the code's place and its sessionId is the id. Both are QString, so the
            // compiler would not notice a swap.
            co_await applyHostSession(
                fallbackLabel, resume->expiresAt, resume->roomId, resume->sessionId, resume->hasGuest);
        } else {
            const SpeakingPeerSession session = co_await sessions->createSession();
            if (!alive)
                co_return;
            co_await applyHostSession(fallbackLabel, session.expiresAt, session.code, session.sessionId, false);
        }
    } catch (const SpeakingPeerException &error) {
        // This handler comes first so that the exception's own key reaches the page; other
        // standard exceptions are logged and shown as errorGeneric.
        failureKey = error.key();
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeerPages).noquote()
            << "Peer waiting room: the room could not be opened:" << speakingPeerLogText(error);
        failureKey = QStringLiteral("errorGeneric");
    }
    // The handlers only note the key, and the state changes here in one update. A join that throws
    // also ends up here, after applyHostSession has stored the room, so the error can stand beside
    // a set sessionId.
    if (failureKey && alive)
        update([&](SpeakingPeerHostWaitingState &s) {
            s.isCreating = false;
            s.errorMessageKey = failureKey;
        });
}

QCoro::Task<void> SpeakingPeerHostWaitingNotifier::applyHostSession(
    QString fallbackLabel, std::optional<QDateTime> expiresAt, QString code, QString roomId, bool guestAlreadyJoined)
{
    const QPointer<SpeakingPeerHostWaitingNotifier> alive(this);
    // With a guest already in a resumed room this update raises shouldNavigateToCall, and the page
    // reactions may move on to the call before it returns. Hence the test of alive right after it,
    // though nothing was awaited.
    update([&](SpeakingPeerHostWaitingState &s) {
        s.isCreating = false;
        s.sessionId = roomId;
        s.sessionCode = code;
        s.inviteLink = SpeakingPeerInviteLink::build(roomId);
        s.expiresAt = expiresAt;
        s.shouldNavigateToCall = guestAlreadyJoined;
        s.showSivraPrompt = false;
        s.sivraPromptDismissed = false;
    });
    if (!alive)
        co_return;
    if (expiresAt)
        scheduleExpiryWatch(*expiresAt);
    // scheduleExpiryWatch ticks once at once. For a room already past its time that tick starts
    // endRoom, which sets m_ended before its first wait, so no prompt, watch or join may follow.
    if (!alive || m_ended)
        co_return;
    if (guestAlreadyJoined)
        cancelSivraPrompt();
    else
        scheduleSivraPrompt();
    // The watch starts before the join, so a partner or a refusal that arrives while the join is
    // awaited is not missed.
    attachSocket(roomId);
    const bool joined = co_await connectAndJoinAsHost(fallbackLabel, roomId);
    // Events are handled during the join, so the room may have ended by now; polling it would then
    // be pointless.
    if (!alive || m_ended)
        co_return;
    if (joined) {
        // The parameter is tested beside the flag because the page reactions may already have
        // lowered shouldNavigateToCall through clearNavigationIntent.
        if (m_state.shouldNavigateToCall || guestAlreadyJoined)
            stopGuestPolling();
        else
            startGuestPolling(roomId);
    } else {
        // A missing token and an empty name both come back as false and get this one message. The
        // room stays in the state and its expiry watch goes on.
        update([](SpeakingPeerHostWaitingState &s) { s.errorMessageKey = QStringLiteral("speakingPeerAuthRequired"); });
    }
}

// True means that the join call returned without throwing. False means that the socket service was
// not called, for want of a container, token, name or living notifier. A failure of the join
// itself is thrown on to the caller.
QCoro::Task<bool> SpeakingPeerHostWaitingNotifier::connectAndJoinAsHost(QString fallbackLabel, QString roomId)
{
    const QPointer<SpeakingPeerHostWaitingNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return false;
    // Both services are read before the first co_await, so this method does not use owner after a
    // suspension.
    const auto resolveToken = owner->read(speakingPeerAuthTokenResolverProvider);
    const auto hostSocket = owner->read(speakingPeerHostSocketServiceProvider);
    const std::optional<QString> token = co_await resolveToken();
    if (!token || token->isEmpty() || !alive)
        co_return false;
    const QString name = co_await resolveHostDisplayName(fallbackLabel);
    if (!alive || name.isEmpty())
        co_return false;
    co_await hostSocket->connectAndJoinAsHost(name, roomId, *token);
    co_return true;
}

QCoro::Task<QString> SpeakingPeerHostWaitingNotifier::resolveHostDisplayName(QString fallbackLabel)
{
    const QPointer<SpeakingPeerHostWaitingNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return QString();
    const std::optional<QString> storedName = owner->read(speakingPeerDisplayNameStorageProvider)->read();
    std::optional<UserModel> user;
    try {
        user = co_await owner->future(userFromSecureStorageProvider);
    } catch (const std::exception &error) {
        // A failed read of the user is not fatal: the identity is then resolved from the fallback
        // label and the stored name, with no user.
        qCWarning(lcSpeakingPeerPages).noquote() << "Peer waiting room: no stored user:" << speakingPeerLogText(error);
    }
    // The empty name is the sign to stop; connectAndJoinAsHost turns it into false.
    if (!alive)
        co_return QString();
    co_return resolveSpeakingPeerLocalIdentity(fallbackLabel, storedName, user).displayName;
}

// ---- room events

void SpeakingPeerHostWaitingNotifier::attachSocket(const QString &roomId)
{
    // Attaching again to the watched room keeps the running subscription; another room's is
    // released first.
    if (m_watchedSessionId == roomId && m_roomEventSubscription)
        return;
    detachSocket();
    if (!m_socketClient)
        return;
    m_watchedSessionId = roomId;
    // A handle of its own: the call page's watch of the same room is not touched by this one's release.
    m_roomEventSubscription = m_socketClient->watchSession(roomId);
    connect(m_roomEventSubscription.get(), &SpeakingPeerSessionWatch::eventReceived, this,
        [this](const SpeakingPeerSocketEvent &event) { onSocketEvent(event); });
}

void SpeakingPeerHostWaitingNotifier::detachSocket()
{
    if (m_roomEventSubscription) {
        // Disconnected before the release, so that nothing emitted while letting go can reach
        // onSocketEvent. Without a subscription a further call changes nothing.
        m_roomEventSubscription->disconnect(this);
        m_roomEventSubscription->release();
        m_roomEventSubscription.reset();
    }
    m_watchedSessionId.reset();
}

void SpeakingPeerHostWaitingNotifier::onSocketEvent(const SpeakingPeerSocketEvent &event)
{
    // The branch is picked at compile time by the event's type, and a type without a branch is
    // ignored. The terminal events start endRoom detached, since this handler is not a coroutine.
    std::visit(
        [&](const auto &e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, SpeakingPeerParticipantJoinedEvent>) {
                markGuestJoined(e.participantId, e.displayName);
            } else if constexpr (std::is_same_v<E, SpeakingPeerSignalingErrorEvent>) {
                const bool refused = e.key == QLatin1String("speakingPeerSignalingUnauthorized");
                if (refused) {
                    // Refused the room: no partner can be told of, so the wait ends here.
                    cancelSivraPrompt();
                    stopGuestPolling();
                }
                // An ordinary signalling error only shows its key and the wait goes on.
                update([&](SpeakingPeerHostWaitingState &s) {
                    s.errorMessageKey = e.key;
                    if (refused)
                        s.showSivraPrompt = false;
                });
            } else if constexpr (std::is_same_v<E, SpeakingPeerAlreadyInRoomEvent>) {
                // In the condition below the label is tested before the exchange, so the single
                // rejoin is not used up while there is no label to join with.
                update([](SpeakingPeerHostWaitingState &s) {
                    s.infoMessageKey = QStringLiteral("speakingPeerAlreadyInRoom");
                });
                // One rejoin per room: a server that answers the rejoin with the same event again
                // gets the notice only, never a loop of leaves and joins.
                if (m_fallbackLabel && !std::exchange(m_alreadyInRoomRejoined, true))
                    runDetached(reconnectHostSocket(*m_fallbackLabel), QStringLiteral("peer waiting room rejoin"));
            } else if constexpr (std::is_same_v<E, SpeakingPeerRoomEndedEvent>) {
                // The server ended the room, or let its socket go: the room ends here as the call's
                // does. At its expiry it is told as expired, as the expiry watch would.
                const bool expired
                    = m_state.expiresAt && SpeakingRoomExpiry::isExpired(*m_state.expiresAt, clock().nowUtc());
                runDetached(endRoom(expired ? QStringLiteral("speakingPeerSessionExpired")
                                            : QStringLiteral("speakingPeerSessionEnded")),
                    QStringLiteral("peer waiting room end"));
            } else if constexpr (std::is_same_v<E, SpeakingPeerRoomNotFoundEvent>) {
                runDetached(
                    endRoom(QStringLiteral("speakingPeerRoomNotFound")), QStringLiteral("peer waiting room end"));
            } else if constexpr (std::is_same_v<E, SpeakingPeerServerShuttingDownEvent>) {
                runDetached(
                    endRoom(QStringLiteral("speakingPeerServerShuttingDown")), QStringLiteral("peer waiting room end"));
            }
        },
        event);
}

void SpeakingPeerHostWaitingNotifier::markGuestJoined(
    std::optional<QString> participantId, std::optional<QString> displayName)
{
    // The event and the poll can both report the same guest; while the flag is up the second
    // report changes nothing. A refused room takes no guest.
    if (m_state.shouldNavigateToCall || m_state.isRefused())
        return;
    // Both timers stop before the update, because the update may navigate and take the notifier
    // with it.
    cancelSivraPrompt();
    stopGuestPolling();
    update([&](SpeakingPeerHostWaitingState &s) {
        s.shouldNavigateToCall = true;
        s.showSivraPrompt = false;
        // Only known details are written, so a report without them, as the poll's is, leaves
        // earlier ones standing.
        if (participantId)
            s.joinedParticipantId = participantId;
        if (displayName)
            s.joinedParticipantDisplayName = displayName;
    });
}

void SpeakingPeerHostWaitingNotifier::startGuestPolling(const QString &roomId)
{
    stopGuestPolling();
    // With ticks every 2 s, a request sent at 2 s and answered at 7 s makes the ticks at 4 s and 6
    // s pass unused; the one at 8 s asks again.
    m_guestPollTimer = timers().periodic(guestPollInterval, [this, roomId] {
        // A request still open: this tick is skipped instead of overlapping it.
        if (m_pollInFlight)
            return;
        runDetached(pollGuestPresence(roomId), QStringLiteral("peer waiting room poll"));
    });
}

void SpeakingPeerHostWaitingNotifier::stopGuestPolling()
{
    // Stops further ticks but not a request already sent; pollGuestPresence checks the state again
    // when its answer arrives.
    m_guestPollTimer.cancel();
}

QCoro::Task<void> SpeakingPeerHostWaitingNotifier::pollGuestPresence(QString roomId)
{
    if (m_state.shouldNavigateToCall)
        co_return;
    const QPointer<SpeakingPeerHostWaitingNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    const auto sessions = owner->read(speakingPeerSessionServiceProvider);
    m_pollInFlight = true;
    std::optional<SpeakingPeerRoomStatus> status;
    bool gone = false;
    try {
        status = co_await sessions->getRoomStatus(roomId);
    } catch (const std::exception &error) {
        const auto *refusal = dynamic_cast<const SpeakingPeerException *>(&error);
        // Only this refusal is final. It is noted in a flag because C++ forbids co_await inside a
        // catch handler, and endRoom has to be awaited.
        gone = refusal && refusal->key() == QLatin1String("speakingPeerRoomNotFound");
        // Else the next tick asks again.
        if (!gone)
            qCDebug(lcSpeakingPeerPages).noquote()
                << "Peer waiting room: the status request failed:" << speakingPeerLogText(error);
    }
    if (!alive)
        co_return;
    // Lowered after success and failure alike; left up, it would make every later tick skip.
    m_pollInFlight = false;
    if (gone) {
        // The server no longer knows the room (it ended while nobody could be told, or the server
        // forgot it): asking again cannot bring it back, so it ends as a room not found does.
        co_await endRoom(QStringLiteral("speakingPeerRoomNotFound"));
        co_return;
    }
    // The flag is read again because the room's event may have arrived during the request. A guest
    // alone is not enough: the status must be connected too.
    if (status && !m_state.shouldNavigateToCall && status->hasGuest
        && status->status == SpeakingPeerSessionStatus::connected)
        markGuestJoined();
}

QCoro::Task<void> SpeakingPeerHostWaitingNotifier::reconnectHostSocket(QString fallbackLabel)
{
    // One reconnect at a time: two at once would mix their leaves and joins.
    if (!m_state.sessionId || m_state.isRefreshingConnection)
        co_return;
    const QPointer<SpeakingPeerHostWaitingNotifier> alive(this);
    // Copied, because endRoom may empty the state's sessionId while this coroutine waits.
    const QString roomId = *m_state.sessionId;
    m_fallbackLabel = fallbackLabel;
    update([](SpeakingPeerHostWaitingState &s) {
        s.isRefreshingConnection = true;
        s.errorMessageKey.reset();
    });
    // A shared pointer of its own keeps the client alive through the leave, even if the notifier
    // goes meanwhile.
    const auto socket = m_socketClient;
    if (socket) {
        try {
            // A failed leave is only logged and the join is tried regardless. The room watch stays
            // attached throughout.
            co_await socket->leaveRoom();
        } catch (const std::exception &error) {
            qCWarning(lcSpeakingPeerPages).noquote()
                << "Peer waiting room: leave-room failed:" << speakingPeerLogText(error);
        }
    }
    if (!alive)
        co_return;
    std::optional<QString> failureKey;
    try {
        // Named first: g++ 12 miscompiles a co_await inside a negated condition once it waits.
        const bool joined = co_await connectAndJoinAsHost(fallbackLabel, roomId);
        if (!joined)
            failureKey = QStringLiteral("speakingPeerAuthRequired");
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeerPages).noquote()
            << "Peer waiting room: the rejoin failed:" << speakingPeerLogText(error);
        failureKey = QStringLiteral("errorGeneric");
    }
    if (!alive)
        co_return;
    // Error and flag change in one update, so the page gets one signal. The flag falls on failure
    // too, or the guard at the top would refuse later reconnects.
    update([&](SpeakingPeerHostWaitingState &s) {
        if (failureKey)
            s.errorMessageKey = failureKey;
        s.isRefreshingConnection = false;
    });
}

// ---- examiner offer

void SpeakingPeerHostWaitingNotifier::scheduleSivraPrompt()
{
    cancelSivraPrompt();
    // Fires once, 45 s after the room is set up. The state is asked at that moment, not now, as a
    // guest may have joined or the offer been dismissed meanwhile.
    m_sivraPromptTimer = timers().singleShot(sivraPromptDelay, [this] {
        if (SpeakingPeerWaitingSivraPrompt::shouldOffer(m_state.sivraPromptDismissed, m_state.shouldNavigateToCall))
            update([](SpeakingPeerHostWaitingState &s) { s.showSivraPrompt = true; });
    });
}

void SpeakingPeerHostWaitingNotifier::cancelSivraPrompt()
{
    // Stops a pending offer only; callers that must hide one already raised lower showSivraPrompt
    // themselves.
    m_sivraPromptTimer.cancel();
}

void SpeakingPeerHostWaitingNotifier::dismissSivraPrompt()
{
    cancelSivraPrompt();
    update([](SpeakingPeerHostWaitingState &s) {
        s.showSivraPrompt = false;
        // Remembered so that shouldOffer can take it into account; applyHostSession resets it when
        // it sets up a room.
        s.sivraPromptDismissed = true;
    });
}

// ---- expiry

void SpeakingPeerHostWaitingNotifier::scheduleExpiryWatch(const QDateTime &expiresAt)
{
    m_expiryTimer.cancel();
    // The timer is stored before the first tick below, so that a tick which finds the room expired
    // can cancel it. Started afterwards, it would run on for an ended room.
    m_expiryTimer = timers().periodic(expiryTickInterval, [this, expiresAt] { expiryTick(expiresAt); });
    // Without this immediate tick a resumed room near its end would show no warning for the first
    // 30 s.
    expiryTick(expiresAt);
}

void SpeakingPeerHostWaitingNotifier::expiryTick(const QDateTime &expiresAt)
{
    const QDateTime now = clock().nowUtc();
    // Checked every 30 s, so the end can be noticed late: a room that runs out 35 s after the
    // first tick is caught at 60 s.
    if (SpeakingRoomExpiry::isExpired(expiresAt, now)) {
        // On a timer call expiresAt refers to the copy inside the timer's callback, so it should
        // not be used after this cancel.
        m_expiryTimer.cancel();
        runDetached(endRoom(QStringLiteral("speakingPeerSessionExpired")), QStringLiteral("peer waiting room expiry"));
        return;
    }
    const bool warn = SpeakingRoomExpiry::shouldShowExpiryWarning(expiresAt, now);
    // The warning is switched both ways, and only on a change, which spares a copy of the state on
    // most ticks.
    if (warn != m_state.showExpiryWarning)
        update([warn](SpeakingPeerHostWaitingState &s) { s.showExpiryWarning = warn; });
}

// ---- release and end

QCoro::Task<void> SpeakingPeerHostWaitingNotifier::leaveWaitingSession()
{
    // Leaves the state as it is: sessionId stays set until endRoom empties it.
    if (m_state.sessionId)
        co_await releaseHostSessionResources(*m_state.sessionId);
}

void SpeakingPeerHostWaitingNotifier::leave()
{
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would die with the temporary lambda at the first suspension.
    runDetached(
        [](QPointer<SpeakingPeerHostWaitingNotifier> self) -> QCoro::Task<void> {
            co_await self->leaveWaitingSession();
            if (self)
                Q_EMIT self->leaveFinished();
        }(this),
        QStringLiteral("peer waiting room leave"));
}

QCoro::Task<void> SpeakingPeerHostWaitingNotifier::releaseHostSessionResources(QString roomId)
{
    // The notifier's own watchers go first, so that the events of leaving are not taken for news
    // about the room. After the first co_await only locals are used, which lets the release finish
    // even when the notifier is gone.
    stopGuestPolling();
    m_expiryTimer.cancel();
    detachSocket();
    ProviderContainer *owner = container();
    const auto sessions = owner ? owner->read(speakingPeerSessionServiceProvider) : nullptr;
    const auto socket = m_socketClient;
    if (socket) {
        try {
            co_await socket->leaveRoom();
        } catch (const std::exception &error) {
            qCWarning(lcSpeakingPeerPages).noquote()
                << "Peer waiting room: leave-room failed:" << speakingPeerLogText(error);
        }
        // The room was the socket's use: it is closed unless something else holds it.
        socket->releaseIfUnused();
    }
    if (sessions) {
        // Tried even if the socket could not leave, so that one failure does not keep the other
        // half from being released.
        try {
            (void)co_await sessions->leaveSession(roomId);
        } catch (const std::exception &error) {
            qCWarning(lcSpeakingPeerPages).noquote()
                << "Peer waiting room: forgetting the room failed:" << speakingPeerLogText(error);
        }
    }
}

QCoro::Task<void> SpeakingPeerHostWaitingNotifier::endRoom(QString messageKey)
{
    // One ending per room: a second terminal event while the first is leaving changes nothing.
    if (m_ended)
        co_return;
    // Set before the first co_await, so a second event finds it while the first ending still
    // waits. It stays set for the notifier's life.
    m_ended = true;
    const QPointer<SpeakingPeerHostWaitingNotifier> alive(this);
    stopGuestPolling();
    cancelSivraPrompt();
    // Must precede the update below, because leaveWaitingSession takes the room from the sessionId
    // which that update empties.
    co_await leaveWaitingSession();
    if (!alive)
        co_return;
    update([&](SpeakingPeerHostWaitingState &s) {
        s.sessionId.reset();
        s.sessionCode.reset();
        s.inviteLink.reset();
        // Raised together with the error key: the page goes to the entry only on a change that
        // brings a new key while this flag is set.
        s.shouldNavigateToEntry = true;
        s.errorMessageKey = messageKey;
    });
}

// ---- page requests

void SpeakingPeerHostWaitingNotifier::notifyInviteLinkCopied()
{
    update(
        [](SpeakingPeerHostWaitingState &s) { s.successMessageKey = QStringLiteral("speakingPeerInviteLinkCopied"); });
}

void SpeakingPeerHostWaitingNotifier::clearNavigationIntent()
{
    // The move to the call is triggered by its flag rising from false to true, so it has to be
    // lowered before it can trigger again.
    update([](SpeakingPeerHostWaitingState &s) {
        s.shouldNavigateToCall = false;
        s.shouldNavigateToEntry = false;
    });
}

void SpeakingPeerHostWaitingNotifier::clearTransientMessages()
{
    update([](SpeakingPeerHostWaitingState &s) {
        s.errorMessageKey.reset();
        s.successMessageKey.reset();
        s.infoMessageKey.reset();
    });
}

} // namespace vesk
