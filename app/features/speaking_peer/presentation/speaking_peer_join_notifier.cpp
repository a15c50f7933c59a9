#include "features/speaking_peer/presentation/speaking_peer_join_notifier.h"

#include "core/localization/text_key.h"
#include "core/providers/provider_container.h"
#include "core/router/post_auth_return.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/auth/services/guest_session_service.h"
#include "features/speaking_peer/data/socket/speaking_peer_socket_client.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QCoroSignal>

namespace vesk {

namespace {

// The join's keys that have a text on the page; any other has none. "Host not present" is the
// join's own refusal of a room whose host has not come (or left): the learner is told so.
constexpr const char *joinMessageIds[] = {QT_TRID_NOOP("speakingPeerRoomNotFound"),
    QT_TRID_NOOP("speakingPeerRoomFull"), QT_TRID_NOOP("speakingPeerRoomRateLimited"),
    QT_TRID_NOOP("speakingPeerAuthRequired"), QT_TRID_NOOP("speakingPeerInvalidCode"),
    QT_TRID_NOOP("speakingPeerCodeRequired"), QT_TRID_NOOP("speakingPeerHostNotPresent"), QT_TRID_NOOP("errorGeneric")};
// The partner search's keys that have a text here; any other shows the generic one.
constexpr const char *lobbyMessageIds[] = {QT_TRID_NOOP("speakingPeerAuthRequired"),
    QT_TRID_NOOP("speakingPeerDisplayNameRequired"), QT_TRID_NOOP("speakingPeerCodeRequired"),
    QT_TRID_NOOP("speakingPeerInvalidCode"), QT_TRID_NOOP("speakingPeerSignalingUnauthorized")};

template <std::size_t N> bool joinPageListed(const char *const (&ids)[N], const QString &key)
{
    for (const char *id : ids)
        if (key == QLatin1String(id))
            return true;
    return false;
}

const QString joinPagePath = QStringLiteral("/speaking-peer/join");

Router *joinPageRouter()
{
    return rootNavigator().router();
}

} // namespace

SpeakingPeerJoinNotifier::SpeakingPeerJoinNotifier(QObject *parent)
    : QObject(parent)
    , m_names(this, [this] {
        if (!m_disposing)
            Q_EMIT displayNameRequestChanged();
    })
{
}

SpeakingPeerJoinNotifier::~SpeakingPeerJoinNotifier()
{
    // Open questions are answered with "no", so that their waiting steps end (and, seeing the
    // page go, do nothing more).
    m_disposing = true;
    m_sivraPromptTimer.cancel();
    m_names.cancel();
    m_pageLeave.stop();
    if (m_askingToLeaveHostedRoom)
        Q_EMIT hostedRoomQuestionAnswered(false);
}

ProviderContainer *SpeakingPeerJoinNotifier::container() const
{
    return m_container ? m_container : appContainer();
}

SpeakingPeerLobbyNotifier &SpeakingPeerJoinNotifier::lobby()
{
    if (!m_lobby) {
        m_lobby = std::make_unique<SpeakingPeerLobbyNotifier>();
        m_lobby->setContainer(m_container);
        m_lobby->setTimerSource(m_timers);
        m_lobby->setPageReactionsEnabled(m_pageReactions);
        m_lobbyState = m_lobby->state();
        connect(m_lobby.get(), &SpeakingPeerLobbyNotifier::stateChanged, this,
            &SpeakingPeerJoinNotifier::onLobbyStateChanged);
    }
    return *m_lobby;
}

QString SpeakingPeerJoinNotifier::fieldErrorTextId() const
{
    if (m_state.errorMessageKey && joinPageListed(joinMessageIds, *m_state.errorMessageKey))
        return *m_state.errorMessageKey;
    if (m_lobby && m_lobbyState.errorMessageKey)
        return joinPageListed(lobbyMessageIds, *m_lobbyState.errorMessageKey) ? *m_lobbyState.errorMessageKey
                                                                              : QStringLiteral("errorGeneric");
    return {};
}

bool SpeakingPeerJoinNotifier::searchShown() const
{
    // Nothing else says "looking for a partner": not a join on its way, not a search that ended
    // (refused, timed out, withdrawn), not a page that was given a room.
    if (m_lobbyStarted)
        return m_lobbyState.isSearching && !m_lobbyState.shouldNavigateToCall;
    return m_searchPlanned;
}

void SpeakingPeerJoinNotifier::setSearchPlanned(bool planned)
{
    if (std::exchange(m_searchPlanned, planned) != planned)
        Q_EMIT stateChanged();
}

void SpeakingPeerJoinNotifier::setPageRoomId(const QString &roomId)
{
    const QString id = roomId.trimmed();
    if (id == m_pageRoomId)
        return;
    if (!m_opened) {
        // Before the start: what the page was opened with.
        m_pageRoomId = id;
        m_searchPlanned = id.isEmpty();
        Q_EMIT stateChanged();
        return;
    }
    runDetached(followLink(id), QStringLiteral("peer join link"));
}

void SpeakingPeerJoinNotifier::setState(SpeakingPeerJoinState next)
{
    if (next == m_state)
        return;
    const SpeakingPeerJoinState previous = std::exchange(m_state, std::move(next));
    Q_EMIT stateChanged();
    if (!m_pageReactions || m_disposing)
        return;
    const QString roomId = m_state.roomId.trimmed();
    if (m_state.shouldNavigateToCall && !previous.shouldNavigateToCall && m_state.sessionId && !roomId.isEmpty()) {
        const QVariantMap query
            = SpeakingPeerCallRouteQuery::build(QStringLiteral("guest"), roomId, *m_state.sessionId);
        clearNavigationIntent();
        if (Router *router = joinPageRouter())
            router->goNamed(QStringLiteral("speakingPeerCall"), {}, query);
    }
}

void SpeakingPeerJoinNotifier::onLobbyStateChanged()
{
    // A match opens the call by the lobby's own reaction, as on the lobby page.
    m_lobbyState = m_lobby->state();
    Q_EMIT stateChanged();
}

// ---- the join

QString SpeakingPeerJoinNotifier::normalizeJoinInput(const std::optional<QString> &input)
{
    const QString trimmed = SpeakingPeerInviteLink::roomIdOrText(input.value_or(QString())).trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    if (SpeakingPeerRoomId::isValid(trimmed))
        return SpeakingPeerRoomId::normalize(trimmed);
    return trimmed.toUpper();
}

void SpeakingPeerJoinNotifier::updateRoomId(const QString &roomId)
{
    SpeakingPeerJoinState next = m_state;
    next.roomId = roomId.trimmed();
    next.errorMessageKey.reset();
    setState(std::move(next));
}

void SpeakingPeerJoinNotifier::clearNavigationIntent()
{
    SpeakingPeerJoinState next = m_state;
    next.shouldNavigateToCall = false;
    setState(std::move(next));
}

QCoro::Task<void> SpeakingPeerJoinNotifier::join(std::optional<QString> roomId)
{
    if (m_state.isJoining)
        co_return;
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    // A later link replaces this join: its answer is then nobody's.
    const quint64 link = m_links;
    const auto superseded = [&] { return !alive || link != m_links; };
    const bool guestEnded = co_await GuestSessionLifecycle::endIfGuestAccessTokenExpired();
    if (superseded() || guestEnded)
        co_return;
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    const QString id = normalizeJoinInput(roomId ? roomId : std::optional<QString>(m_state.roomId));
    const auto refuse = [this](const QString &key) {
        SpeakingPeerJoinState next = m_state;
        next.errorMessageKey = key;
        setState(std::move(next));
    };
    if (id.isEmpty()) {
        refuse(QStringLiteral("speakingPeerCodeRequired"));
        co_return;
    }
    // A room id, or the short code a host shares, which the room service looks up.
    const bool byCode = !SpeakingPeerRoomId::isValid(id) && SpeakingPeerRoomCode::isValid(id);
    if (!SpeakingPeerRoomId::isValid(id) && !byCode) {
        refuse(QStringLiteral("speakingPeerInvalidCode"));
        co_return;
    }
    const auto sessions = owner->read(speakingPeerSessionServiceProvider);
    setState(SpeakingPeerJoinState{id, true, false, std::nullopt, std::nullopt});
    std::optional<QString> failureKey;
    std::optional<QString> sessionId;
    try {
        const SpeakingPeerSession session = co_await sessions->joinSession(id);
        sessionId = session.sessionId;
        // Only a room that takes the learner is worth the hosted one: a room that is gone, full or
        // without its host leaves it as it was.
        co_await giveUpHostedRoomFor(session.sessionId);
    } catch (const SpeakingPeerException &error) {
        failureKey = error.key();
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeerPages).noquote()
            << "Peer join: the room could not be joined:" << speakingPeerLogText(error);
        failureKey = QStringLiteral("errorGeneric");
    }
    if (superseded())
        co_return;
    SpeakingPeerJoinState next = m_state;
    next.isJoining = false;
    next.shouldNavigateToCall = !failureKey;
    next.sessionId = sessionId;
    next.errorMessageKey = failureKey;
    setState(std::move(next));
    if (failureKey)
        backToTheHostedRoom(*failureKey);
}

void SpeakingPeerJoinNotifier::backToTheHostedRoom(const QString &refusal)
{
    // The room the learner hosts outlived the refusal (it is given up only for a room that takes
    // her), but only its waiting page watches for her guest: this page does not. So she goes back
    // there, as "stay" takes her, and is told there why the other room did not take her.
    if (!m_pageReactions || m_disposing)
        return;
    ProviderContainer *owner = container();
    Router *router = joinPageRouter();
    if (!owner || !router || !owner->read(speakingPeerSessionServiceProvider)->activeHostRoomId())
        return;
    m_backToHostedRoom = true;
    const bool told = joinPageListed(joinMessageIds, refusal);
    router->goNamed(QStringLiteral("speakingPeerHost"));
    if (told)
        VkSnackBar::showError(TextKey(refusal));
}

QCoro::Task<void> SpeakingPeerJoinNotifier::maybeAutoJoin(QString raw)
{
    if (m_autoJoinTried)
        co_return;
    const QString id = normalizeJoinInput(raw);
    if (id.isEmpty())
        co_return;
    m_autoJoinTried = true;
    // The join gives up a hosted room, once the linked room has taken the learner.
    SpeakingPeerJoinState next = m_state;
    next.roomId = id;
    setState(std::move(next));
    const std::optional<QString> target = id;
    co_await join(target);
}

QCoro::Task<void> SpeakingPeerJoinNotifier::giveUpHostedRoomFor(QString roomId)
{
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    const auto sessions = owner->read(speakingPeerSessionServiceProvider);
    const QString next = roomId.trimmed().toLower();
    const std::optional<QString> hosted = sessions->activeHostRoomId();
    if (!hosted || next.isEmpty() || *hosted == next)
        co_return;
    // The room the learner hosts closes, as the question said: the room socket may still hold it
    // as its host (a waiting room or a call left for this room keeps it), and the server takes no
    // other room from a socket in one. So it hears the room left before the join goes out on the
    // same socket; then nothing of the room stays on the device.
    const auto socket = owner->read(speakingPeerSocketClientProvider);
    try {
        co_await socket->leaveRoom();
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeerPages).noquote()
            << "Peer join: leaving the hosted room failed:" << speakingPeerLogText(error);
    }
    co_await sessions->abandonActiveHostSessionIfDifferentRoom(next);
}

QCoro::Task<bool> SpeakingPeerJoinNotifier::tryResumeToCall(std::optional<QString> preferredRoomId)
{
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return false;
    const auto sessions = owner->read(speakingPeerSessionServiceProvider);
    const auto resume = co_await sessions->tryResumeActiveGuestSession(preferredRoomId);
    if (!alive || !resume)
        co_return false;
    SpeakingPeerJoinState next = m_state;
    next.roomId = resume->roomId;
    next.sessionId = resume->sessionId;
    next.shouldNavigateToCall = true;
    next.errorMessageKey.reset();
    setState(std::move(next));
    co_return true;
}

// ---- the page's flow

void SpeakingPeerJoinNotifier::open(const QString &pageRoomId, const QString &fallbackLabel)
{
    runDetached(bootstrap(pageRoomId, fallbackLabel), QStringLiteral("peer join start"));
}

QCoro::Task<void> SpeakingPeerJoinNotifier::bootstrap(QString pageRoomId, QString fallbackLabel)
{
    if (m_bootstrapped)
        co_return;
    if (m_pageReactions && !m_opened)
        m_pageLeave.start(this, [this] { onPageLeft(); });
    m_opened = true;
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    // A later link takes over: the steps of this one end where they are.
    const quint64 link = m_links;
    const auto gone = [&] { return !alive || m_disposing || link != m_links; };
    const QString roomId = pageRoomId.trimmed();
    m_pageRoomId = roomId;
    m_fallbackLabel = fallbackLabel;
    setSearchPlanned(roomId.isEmpty());
    // Named first: g++ 12 destroys a temporary made inside a co_await expression twice.
    const std::optional<QString> preferred = roomId.isEmpty() ? std::nullopt : std::optional<QString>(roomId);
    const bool resumed = co_await tryResumeToCall(preferred);
    if (gone())
        co_return;
    if (resumed) {
        m_bootstrapped = true;
        setSearchPlanned(false);
        co_return;
    }
    const bool allowed = co_await ensureAccess(roomId);
    if (gone())
        co_return;
    if (!allowed) {
        setSearchPlanned(false);
        co_return;
    }
    m_bootstrapped = true;
    // The room rule, also before the page's own search: the hub asked for a name the lobby takes
    // before it opened the page, and the search prefers that stored name. Under the lobby rule a
    // signed-in learner whose account name breaks it would be asked a second time.
    const bool named = co_await ensureName();
    if (gone())
        co_return;
    if (!named) {
        setSearchPlanned(false);
        co_return;
    }
    if (roomId.isEmpty()) {
        co_await startLobbySearch(fallbackLabel);
        co_return;
    }
    const bool mayJoin = co_await mayLeaveHostedRoomFor(roomId);
    if (gone() || !mayJoin)
        co_return;
    co_await maybeAutoJoin(roomId);
}

QCoro::Task<void> SpeakingPeerJoinNotifier::followLink(QString roomId)
{
    // The page shows the new link's room as it showed the first one's: its own join (or the way
    // back into a room the learner visits), with nothing left of the earlier join, its refusal
    // or the page's search.
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    const quint64 link = ++m_links;
    m_pageRoomId = roomId;
    m_autoJoinTried = false;
    m_bootstrapped = false;
    m_sivraPromptTimer.cancel();
    setState(SpeakingPeerJoinState{roomId, false, false, std::nullopt, std::nullopt});
    if (m_lobbyStarted) {
        co_await lobby().cancelSearch();
        if (!alive || m_disposing || link != m_links)
            co_return;
        m_lobbyStarted = false;
        Q_EMIT stateChanged();
    }
    co_await bootstrap(roomId, m_fallbackLabel);
}

QCoro::Task<bool> SpeakingPeerJoinNotifier::ensureAccess(QString pageRoomId)
{
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return false;
    const SpeakingPeerAuthTokenResolver resolveToken = owner->read(speakingPeerAuthTokenResolverProvider);
    const std::optional<QString> token = co_await resolveToken();
    if (SpeakingPeerAuthGate::evaluate(token) == SpeakingPeerAccessStatus::allowed)
        co_return true;
    if (!alive || m_disposing)
        co_return false;
    // Signing in comes back here, with the room.
    const QString back = pageRoomId.isEmpty() ? joinPagePath : joinPagePath + QStringLiteral("?roomId=") + pageRoomId;
    if (Router *router = joinPageRouter())
        router->go(PostAuthReturn::onboardingLocation(back));
    co_return false;
}

QCoro::Task<bool> SpeakingPeerJoinNotifier::ensureName()
{
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return false;
    // Named first: g++ 12 destroys a temporary made inside a co_await expression twice.
    SpeakingPeerDisplayNameAsker ask
        = [this](bool lobby, std::optional<QString> initial) { return m_names.ask(lobby, std::move(initial)); };
    std::function<bool()> pageShown = [this, alive] { return alive && !m_disposing; };
    co_return co_await ensureSpeakingPeerDisplayName(*owner, ask, pageShown);
}

QCoro::Task<bool> SpeakingPeerJoinNotifier::mayLeaveHostedRoomFor(QString roomId)
{
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    ProviderContainer *owner = container();
    const QString id = normalizeJoinInput(roomId);
    if (!owner || !SpeakingPeerRoomId::isValid(id))
        co_return true;
    const std::optional<QString> hosted = owner->read(speakingPeerSessionServiceProvider)->activeHostRoomId();
    if (!hosted || *hosted == id)
        co_return true;
    // A link from outside would give up the room the learner hosts: the room and its token stay
    // until the learner says so; "no" leads back to that room.
    m_askingToLeaveHostedRoom = true;
    Q_EMIT askingToLeaveHostedRoomChanged();
    const bool leave = co_await qCoro(this, &SpeakingPeerJoinNotifier::hostedRoomQuestionAnswered);
    if (!alive || m_disposing)
        co_return false;
    m_askingToLeaveHostedRoom = false;
    Q_EMIT askingToLeaveHostedRoomChanged();
    if (!leave) {
        if (Router *router = joinPageRouter())
            router->goNamed(QStringLiteral("speakingPeerHost"));
    }
    co_return leave;
}

void SpeakingPeerJoinNotifier::answerLeaveHostedRoom(bool leave)
{
    if (m_askingToLeaveHostedRoom)
        Q_EMIT hostedRoomQuestionAnswered(leave);
}

QCoro::Task<void> SpeakingPeerJoinNotifier::startLobbySearch(QString fallbackLabel)
{
    if (m_lobbyStarted)
        co_return;
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    m_lobbyStarted = true;
    m_searchPlanned = false;
    co_await lobby().startSearch(fallbackLabel);
    if (!alive || m_disposing || m_promptShown)
        co_return;
    m_sivraPromptTimer = timers().singleShot(sivraPromptDelay, [this] { offerSivraIfStillSearching(); });
}

void SpeakingPeerJoinNotifier::onPageLeft()
{
    // The search runs while the page is shown: a page left behind must never pull the learner
    // into a stranger's call later. A search that already ended is not withdrawn a second time.
    if (m_disposing)
        return;
    m_sivraPromptTimer.cancel();
    if (m_lobbyStarted && !(m_lobbyState.isSearching && !m_lobbyState.shouldNavigateToCall))
        m_lobbyStarted = false;
    leave();
}

void SpeakingPeerJoinNotifier::offerSivraIfStillSearching()
{
    if (m_promptShown || !m_lobbyState.isSearching || m_lobbyState.shouldNavigateToCall)
        return;
    m_promptShown = true;
    Q_EMIT sivraPromptRequested();
}

void SpeakingPeerJoinNotifier::answerSivraPrompt(const QString &choice)
{
    if (choice == QLatin1String("trySivra"))
        runDetached(practiceWithSivra(), QStringLiteral("peer join examiner"));
}

QCoro::Task<void> SpeakingPeerJoinNotifier::practiceWithSivra()
{
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    co_await lobby().cancelSearch();
    if (!alive || m_disposing)
        co_return;
    if (Router *router = joinPageRouter())
        router->pushNamed(QStringLiteral("speakingSivraLive"));
}

void SpeakingPeerJoinNotifier::joinWithCode(const QString &text)
{
    runDetached(submitCode(text), QStringLiteral("peer join button"));
}

QCoro::Task<void> SpeakingPeerJoinNotifier::submitCode(QString text)
{
    // The field asks for the id out of the invitation link; the whole link pasted is read too.
    const QString trimmed = SpeakingPeerInviteLink::roomIdOrText(text).trimmed();
    if (trimmed.isEmpty() || (!SpeakingPeerRoomId::isValid(trimmed) && !SpeakingPeerRoomCode::isValid(trimmed))) {
        // The join names what is wrong.
        updateRoomId(trimmed);
        runDetached(join(std::nullopt), QStringLiteral("peer join"));
        co_return;
    }
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    m_submitting = true;
    Q_EMIT stateChanged();
    // The page's search gives way to the room; it runs again should the room refuse the learner.
    const bool searched = m_lobbyStarted;
    if (m_lobbyStarted) {
        co_await lobby().cancelSearch();
        if (alive)
            m_lobbyStarted = false;
    }
    bool ready = alive && !m_disposing;
    if (ready)
        ready = co_await ensureAccess(m_pageRoomId);
    if (ready && alive && !m_disposing)
        ready = co_await ensureName();
    if (ready && alive && !m_disposing) {
        updateRoomId(trimmed);
        runDetached(joinFromField(searched), QStringLiteral("peer join"));
    }
    if (alive && !m_disposing) {
        m_submitting = false;
        Q_EMIT stateChanged();
    }
}

QCoro::Task<void> SpeakingPeerJoinNotifier::joinFromField(bool searchAgain)
{
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    const quint64 link = m_links;
    co_await join(std::nullopt);
    // A refused room leaves the learner where they were: searching, when the page searched (not
    // when the refusal took them back to the room they host).
    if (!alive || m_disposing || link != m_links || !searchAgain || !m_state.errorMessageKey || m_backToHostedRoom)
        co_return;
    co_await startLobbySearch(m_fallbackLabel);
}

void SpeakingPeerJoinNotifier::leave()
{
    runDetached(leavePage(), QStringLiteral("peer join leave"));
}

QCoro::Task<void> SpeakingPeerJoinNotifier::leavePage()
{
    const QPointer<SpeakingPeerJoinNotifier> alive(this);
    m_pageLeave.stop();
    if (m_lobbyStarted) {
        co_await lobby().cancelSearch();
        if (!alive)
            co_return;
        m_lobbyStarted = false;
    }
    // The page's search was the room socket's only use here.
    if (m_lobby)
        m_lobby->releaseRoomSocket();
    if (!m_disposing)
        Q_EMIT closeRequested();
}

} // namespace vesk
