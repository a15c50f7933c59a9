#include "features/auth/services/auth_session_navigation.h"

#include "core/router/post_auth_return.h"
#include "core/router/root_navigator.h"
#include "core/session/session_events.h"
#include "shared/widgets/vk_snack_bar.h"

namespace vesk {

namespace {

// The app's router while a page is on screen, else null.
Router *mountedRouter()
{
    RootNavigator &navigator = rootNavigator();
    return navigator.isMounted() ? navigator.router() : nullptr;
}

} // namespace

void AuthSessionNavigation::goToLogin()
{
    if (Router *router = mountedRouter())
        router->go(QStringLiteral("/"));
    if (const auto events = runningSessionEvents())
        events->endSession(false);
}

void AuthSessionNavigation::handleSessionRevoked()
{
    if (Router *router = mountedRouter()) {
        VkSnackBar::showInfo(TextKey(QStringLiteral(QT_TRID_NOOP("authSessionRevoked"))));
        router->go(QStringLiteral("/"));
    }
    if (const auto events = runningSessionEvents())
        events->endSession(true);
}

void AuthSessionNavigation::handleGuestExpired(bool navigate)
{
    if (Router *router = mountedRouter()) {
        VkSnackBar::showInfo(TextKey(QStringLiteral(QT_TRID_NOOP("authGuestSessionEndedMessage"))),
            TextKey(QStringLiteral(QT_TRID_NOOP("authGuestSessionEndedTitle"))));
        if (navigate)
            router->go(QStringLiteral("/"));
    }
    if (const auto events = runningSessionEvents())
        events->expireGuest();
}

void AuthSessionNavigation::goPostAuthDestination(const QPointer<QObject> &page)
{
    notifySessionEstablished();
    if (!page)
        return;
    // Back to the peer page that sent the learner to sign in, else home.
    const std::optional<QString> back = PostAuthReturn::takePending();
    if (Router *router = rootNavigator().router()) {
        if (back)
            router->go(*back);
        else
            router->goNamed(QStringLiteral("home"));
    }
}

void AuthSessionNavigation::notifySessionEstablished()
{
    if (const auto events = runningSessionEvents())
        events->establishSession();
}

} // namespace vesk
