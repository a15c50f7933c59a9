/*
 * Runs the peer hub: it lists the choices, takes the learner back into a room still held, and
 * opens the page for a choice once its conditions are met. Both public entry points start a
 * coroutine and return; each coroutine checks the guest session first, then the sign-in, then acts
 * through the router. The first resume check also starts watching the router's location, so that
 * later returns to the hub lead back into a hosted room. The waits let the page or the router go
 * away, so both are looked up again before use.
 */
#include "features/speaking_peer/presentation/speaking_peer_entry_controller.h"

#include "core/localization/text_key.h"
#include "core/providers/provider_container.h"
#include "core/router/post_auth_return.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/auth/services/guest_session_service.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/services/speaking_peer_session_service.h"
#include "features/speaking_peer/services/speaking_peer_signaling_service.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QUrl>

namespace vesk {

namespace {

const QString hubPath = QStringLiteral("/speaking-peer");
const QString hostWaitingPath = QStringLiteral("/speaking-peer/host");

// The texts are ids, not translated strings. QT_TRID_NOOP only marks them for the translation
// tools; the lookup happens where they are shown.
struct ChoiceRow {
    SpeakingHubChoice choice;
    const char *id;
    const char *titleId;
    const char *descriptionId;
    const char *badgeId;
    const char *icon;
    const char *image;
};

// The order of the rows does not matter, as visibleChoices sets the order on the page. Each id
// must match a string that select compares, since the page hands it back through choose.
const ChoiceRow choiceRows[] = {
    {SpeakingHubChoice::sivra, "sivra", QT_TRID_NOOP("speakingSivraTalkTitle"),
        QT_TRID_NOOP("speakingPeerHubSivraDescription"), QT_TRID_NOOP("speakingPeerHubSivraBadge"), "smart_toy",
        "assets/images/modules/sprechen_hub_sivra.jpg"},
    {SpeakingHubChoice::findPartner, "findPartner", QT_TRID_NOOP("speakingPeerFindPartnerTitle"),
        QT_TRID_NOOP("speakingPeerHubFindPartnerDescription"), QT_TRID_NOOP("speakingPeerHubFindPartnerBadge"),
        "people", "assets/images/modules/sprechen_hub_join.jpg"},
    {SpeakingHubChoice::createRoom, "createRoom", QT_TRID_NOOP("speakingPeerHubCreateRoomTitle"),
        QT_TRID_NOOP("speakingPeerHubCreateRoomDescription"), QT_TRID_NOOP("speakingPeerHubCreateRoomBadge"), "add",
        "assets/images/modules/sprechen_hub_create.jpg"},
    {SpeakingHubChoice::joinRoom, "joinRoom", QT_TRID_NOOP("speakingPeerJoinTitle"),
        QT_TRID_NOOP("speakingPeerHubJoinRoomDescription"), QT_TRID_NOOP("speakingPeerHubJoinRoomBadge"), "search",
        "assets/images/modules/sprechen_hub_join.jpg"},
};

// Gives null for a choice without a row, and choices then leaves that one out.
const ChoiceRow *rowOf(SpeakingHubChoice choice)
{
    for (const ChoiceRow &row : choiceRows) {
        if (row.choice == choice)
            return &row;
    }
    return nullptr;
}

// Asked for anew after a wait rather than kept, and null when there is no router, so callers test
// it each time.
Router *appRouter()
{
    return rootNavigator().router();
}

} // namespace

SpeakingPeerEntryController::SpeakingPeerEntryController(QObject *parent)
    : QObject(parent)
{
}

SpeakingPeerEntryController::~SpeakingPeerEntryController()
{
    // A dialog still open is answered with nothing, so that its waiting step ends (and, seeing
    // the page go, does nothing more).
    m_disposing = true;
    // A QPointer to this object is cleared only in the QObject destructor, which runs after this
    // body. A step woken by this cancel would still find the page alive, so m_disposing has to be
    // set first.
    if (m_request)
        m_request->cancel();
}

// A container given through setContainer goes before the one of the app. The result can be null,
// which callers check.
ProviderContainer *SpeakingPeerEntryController::container() const
{
    return m_container ? m_container : appContainer();
}

QVariantList SpeakingPeerEntryController::choices()
{
    QVariantList list;
    for (const SpeakingHubChoice choice : SpeakingHubChoiceRouting::visibleChoices()) {
        const ChoiceRow *row = rowOf(choice);
        if (!row)
            continue;
        list.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(row->id)},
            {QStringLiteral("titleId"), QString::fromLatin1(row->titleId)},
            {QStringLiteral("descriptionId"), QString::fromLatin1(row->descriptionId)},
            {QStringLiteral("badgeId"), QString::fromLatin1(row->badgeId)},
            {QStringLiteral("icon"), QString::fromLatin1(row->icon)},
            {QStringLiteral("imagePath"), QString::fromLatin1(row->image)}});
    }
    return list;
}

void SpeakingPeerEntryController::checkResume()
{
    runDetached(resume(), resumeTaskName);
}

void SpeakingPeerEntryController::choose(const QString &choice)
{
    runDetached(select(choice), chooseTaskName);
}

// The resolver is kept in a local so that it lives through the wait. Any status other than allowed
// counts as not signed in.
QCoro::Task<bool> SpeakingPeerEntryController::signedIn(ProviderContainer &owner)
{
    const auto resolveToken = owner.read(speakingPeerAuthTokenResolverProvider);
    const std::optional<QString> token = co_await resolveToken();
    co_return SpeakingPeerAuthGate::evaluate(token) == SpeakingPeerAccessStatus::allowed;
}

QCoro::Task<void> SpeakingPeerEntryController::resume()
{
    const QPointer<SpeakingPeerEntryController> alive(this);
    // The flag is set only after the guest token check below. If the guest session has just ended,
    // the flag stays false and a later call can check again.
    if (m_resumeChecked)
        co_return;
    if (co_await GuestSessionLifecycle::endIfGuestAccessTokenExpired())
        co_return;
    if (!alive)
        co_return;
    m_resumeChecked = true;
    Router *router = appRouter();
    ProviderContainer *owner = container();
    if (!router || !owner)
        co_return;
    // Comes before the early returns below, so returns are followed even when this first check
    // finds no room or the learner is not signed in.
    followReturns(*router);
    // Only the path counts: "/speaking-peer?x=1" is judged as "/speaking-peer".
    const QString path = QUrl(router->currentLocation()).path();
    if (!SpeakingPeerEntryResumePolicy::shouldResumeActiveSession(path))
        co_return;
    const auto sessions = owner->read(speakingPeerSessionServiceProvider);
    const bool allowed = co_await signedIn(*owner);
    if (!alive || !allowed)
        co_return;
    // A hosted room goes first. The guest's room is looked for only when there is none to host.
    const auto host = co_await sessions->tryResumeActiveHostSession();
    // The router is fetched again, because the pointer from before the waits may no longer be
    // good.
    if (!alive || !(router = appRouter()))
        co_return;
    if (host) {
        goBackInto(*router, *host);
        co_return;
    }
    const std::optional<QString> anyRoom;
    const auto guest = co_await sessions->tryResumeActiveGuestSession(anyRoom);
    if (!guest || !alive || !(router = appRouter()))
        co_return;
    router->goNamed(QStringLiteral("speakingPeerCall"), {},
        {{QStringLiteral("sessionId"), guest->sessionId}, {QStringLiteral("roomId"), guest->roomId},
            {QStringLiteral("role"), speakingPeerSignalingRoleQuery(SpeakingPeerSignalingRole::guest)}});
}

// The call page is told session, room and role. The waiting room is opened by its name alone.
void SpeakingPeerEntryController::goBackInto(Router &router, const SpeakingPeerActiveHostSessionResume &host)
{
    if (host.hasGuest) {
        router.goNamed(QStringLiteral("speakingPeerCall"), {},
            {{QStringLiteral("sessionId"), host.sessionId}, {QStringLiteral("roomId"), host.roomId},
                {QStringLiteral("role"), speakingPeerSignalingRoleQuery(SpeakingPeerSignalingRole::host)}});
    } else {
        router.goNamed(QStringLiteral("speakingPeerHost"));
    }
}

void SpeakingPeerEntryController::followReturns(Router &router)
{
    // The hub page stays while the learner goes on from it, so its first check does not run again
    // when they come back. A learner who left the room they host behind them (the examiner's page
    // opened from the waiting room leads to the hub) is taken back into it just the same: the
    // room is open, and only its waiting room tells them of the partner who comes. The waiting
    // room decides about its room itself when it is left, so a way back from it is not followed.
    if (m_returnsFollowed)
        return;
    // Keeps a second call from connecting again, which would start two resumes for each return.
    m_returnsFollowed = true;
    // The starting path is stored now, so the first change already knows where the learner came
    // from.
    m_lastPath = QUrl(router.currentLocation()).path();
    // With this object as context the connection ends when the page is destroyed. The guard covers
    // the router in the same way.
    connect(&router, &Router::locationChanged, this, [this, guard = QPointer<Router>(&router)] {
        if (!guard || m_disposing)
            return;
        const QString path = QUrl(guard->currentLocation()).path();
        // The last path is updated before the tests, so it stays right even when a change is not
        // followed. Example: going from "/speaking-peer/host" to "/speaking-peer" starts nothing,
        // but the next change is then measured from "/speaking-peer".
        const QString from = std::exchange(m_lastPath, path);
        // Equal paths mean that only something like the query changed, which is no return to the
        // hub.
        if (path == from || from == hostWaitingPath || !SpeakingPeerEntryResumePolicy::shouldResumeActiveSession(path))
            return;
        runDetached(resumeHostedRoom(), resumeTaskName);
    });
}

// Unlike resume it ignores m_resumeChecked, so it can run on each return, and it looks only for a
// hosted room, not for one joined as a guest.
QCoro::Task<void> SpeakingPeerEntryController::resumeHostedRoom()
{
    const QPointer<SpeakingPeerEntryController> alive(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    const auto sessions = owner->read(speakingPeerSessionServiceProvider);
    // Without a hosted room it ends here, before any wait for the token.
    if (!sessions->activeHostRoomId())
        co_return;
    const bool allowed = co_await signedIn(*owner);
    if (!alive || m_disposing || !allowed)
        co_return;
    const auto host = co_await sessions->tryResumeActiveHostSession();
    Router *router = appRouter();
    // Only while the hub is still what the learner sees.
    if (!alive || m_disposing || !host || !router
        || !SpeakingPeerEntryResumePolicy::shouldResumeActiveSession(QUrl(router->currentLocation()).path()))
        co_return;
    goBackInto(*router, *host);
}

// The choice is taken by value because the coroutine outlives the call from choose, and with it
// the caller's string.
QCoro::Task<void> SpeakingPeerEntryController::select(QString choice)
{
    const QPointer<SpeakingPeerEntryController> alive(this);
    if (co_await GuestSessionLifecycle::endIfGuestAccessTokenExpired())
        co_return;
    if (!alive)
        co_return;
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    const bool allowed = co_await signedIn(*owner);
    Router *router = appRouter();
    if (!alive || !router)
        co_return;
    // This choice opens whatever the sign-in check gave and needs no display name, so it comes
    // before both conditions.
    if (choice == QLatin1String("sivra")) {
        router->goNamed(QStringLiteral("speakingSivraLive"));
        co_return;
    }
    if (!allowed) {
        VkSnackBar::showInfo(TextKey(QT_TRID_NOOP("speakingPeerAuthRequired")));
        // The hub's path goes along as the place to come back to after signing in.
        router->go(PostAuthReturn::onboardingLocation(hubPath));
        co_return;
    }
    // Finding a partner and joining a room both ask for a name by the lobby rule; only creating a
    // room uses the plain one.
    const bool forLobby = choice != QLatin1String("createRoom");
    // Named first: g++ 12 destroys a temporary made inside a co_await expression twice.
    SpeakingPeerDisplayNameAsker ask
        = [this](bool lobby, std::optional<QString> initial) { return askDisplayName(lobby, std::move(initial)); };
    // The order matters: m_disposing may be read only while the object exists. The asker above
    // uses this object unguarded, which holds because pageShown is tested right before each ask.
    std::function<bool()> pageShown = [this, alive] { return alive && !m_disposing; };
    const bool named = co_await ensureSpeakingPeerDisplayName(*owner, ask, pageShown, forLobby);
    if (!alive || m_disposing || !named || !(router = appRouter()))
        co_return;
    // Pushed, so the hub stays underneath and its page is still there when the learner comes back.
    // An unknown choice opens nothing.
    if (choice == QLatin1String("findPartner"))
        router->pushNamed(QStringLiteral("speakingPeerLobby"));
    else if (choice == QLatin1String("createRoom"))
        router->pushNamed(QStringLiteral("speakingPeerHost"));
    else if (choice == QLatin1String("joinRoom"))
        router->pushNamed(QStringLiteral("speakingPeerJoin"));
}

// Gives the trimmed name, or nothing on cancel. The request is a child of this object, so it
// cannot outlive the page.
QCoro::Task<std::optional<QString>> SpeakingPeerEntryController::askDisplayName(
    bool forLobby, std::optional<QString> initialName)
{
    const QPointer<SpeakingPeerEntryController> alive(this);
    // The earlier dialog's waiter is released with an empty answer. Whether it wakes inside this
    // call or later, the comparison below keeps it from clearing the new request.
    if (m_request)
        m_request->cancel();
    QPointer<SpeakingPeerDisplayNameRequest> request
        = new SpeakingPeerDisplayNameRequest(forLobby, initialName.value_or(QString()), this);
    // Stored before the signal, so that a page reading displayNameRequest on it gets the new
    // dialog.
    m_request = request;
    Q_EMIT displayNameRequestChanged();
    const std::optional<QString> answer = co_await request->result();
    // While the page is being destroyed no signal is sent and the request is left to its parent.
    if (!alive || m_disposing)
        co_return std::nullopt;
    if (m_request == request) {
        m_request = nullptr;
        Q_EMIT displayNameRequestChanged();
    }
    // Deferred, because this may run while the request is still sending its finished signal.
    if (request)
        request->deleteLater();
    co_return answer;
}

} // namespace vesk
