#include "features/auth/services/auth_session_navigation.h"

#include "core/router/post_auth_return.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/session/session_events.h"
#include "shared/widgets/vk_snack_bar.h"

#include <functional>
#include <memory>
#include <utility>

namespace vesk {

namespace {

// The app's router while a page is on screen, else null.
Router *mountedRouter()
{
    RootNavigator &navigator = rootNavigator();
    return navigator.isMounted() ? navigator.router() : nullptr;
}

// Runs `hook` once `router` has finished its navigations (at once without one running). The way
// to "/" waits for the guard, and the signed-in pages stay until it applies: a session hook run
// before would have them load what they show again, without a session, from the server.
void afterNavigation(Router *router, std::function<void()> hook)
{
    if (!router || !router->isNavigating()) {
        hook();
        return;
    }
    struct Pending {
        std::function<void()> hook;
        QMetaObject::Connection settled;
        QMetaObject::Connection destroyed;
        void run()
        {
            QObject::disconnect(settled);
            QObject::disconnect(destroyed);
            if (const auto once = std::exchange(hook, nullptr))
                once();
        }
    };
    auto pending = std::make_shared<Pending>();
    pending->hook = std::move(hook);
    pending->settled = QObject::connect(router, &Router::navigationsSettled, [pending] { pending->run(); });
    pending->destroyed = QObject::connect(router, &QObject::destroyed, [pending] { pending->run(); });
}

} // namespace

void AuthSessionNavigation::goToLogin()
{
    Router *router = mountedRouter();
    if (router)
        router->go(QStringLiteral("/"));
    afterNavigation(router, [] {
        if (const auto events = runningSessionEvents())
            events->endSession(false);
    });
}

void AuthSessionNavigation::handleSessionExpired()
{
    Router *router = mountedRouter();
    if (router) {
        VkSnackBar::showInfo(
            TextKey(QStringLiteral(QT_TRID_NOOP("authSessionExpired"))), TextKey(), sessionNoticeDuration);
        router->go(QStringLiteral("/"));
    }
    afterNavigation(router, [] {
        if (const auto events = runningSessionEvents())
            events->endSession(false);
    });
}

void AuthSessionNavigation::handleSessionRevoked()
{
    Router *router = mountedRouter();
    if (router) {
        VkSnackBar::showInfo(
            TextKey(QStringLiteral(QT_TRID_NOOP("authSessionRevoked"))), TextKey(), sessionNoticeDuration);
        router->go(QStringLiteral("/"));
    }
    afterNavigation(router, [] {
        if (const auto events = runningSessionEvents())
            events->endSession(true);
    });
}

void AuthSessionNavigation::handleGuestExpired(bool navigate)
{
    Router *router = mountedRouter();
    if (router) {
        VkSnackBar::showInfo(TextKey(QStringLiteral(QT_TRID_NOOP("authGuestSessionEndedMessage"))),
            TextKey(QStringLiteral(QT_TRID_NOOP("authGuestSessionEndedTitle"))), sessionNoticeDuration);
        if (navigate)
            router->go(QStringLiteral("/"));
    }
    afterNavigation(router, [] {
        if (const auto events = runningSessionEvents())
            events->expireGuest();
    });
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
