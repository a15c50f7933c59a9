#pragma once

// The app router's redirect guard, run before every match. It decides from whether a learner is
// signed in, whether the first-run intro was seen and the location's path (never its query):
//   1. "/exams/day" and the paths under it move to "/exam-day" (the query is dropped);
//   2. a guest flag left by an earlier installation is cleared with its session, demo mode is
//      turned off and the guest-expired hook runs (with the notice and "/" while a page shows);
//   3. the sign-in check; a failing one counts as signed out, except a credential store that did
//      not answer in time: then, where signed in and signed out lead to different places, the
//      learner goes to the sign-in wait page (`signInWaitPath`), which can ask again;
//   4. signed out on an account page of the settings: "/";
//   5. "/speaking-peer/join" always passes: that page handles a signed-out learner itself;
//   6. the first-run intro rule between "/" and "/app-intro";
//   7. signed in on a sign-in page or on "/": "/home";
//   8. signed out on a protected path: "/".

#include "core/router/router_state.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

class ProviderContainer;

// The guard's way to its container. The container (with the router in it) may end while the
// guard awaits a stored read, for example when the last window closes: its owner then clears
// the pointer, and the guard stops without touching it.
using GuardContainer = std::shared_ptr<ProviderContainer *>;

struct VkRouterGuards {
    // The page shown while the credential store does not answer; its "from" query is the
    // location that was asked for.
    static inline const QString signInWaitPath = QStringLiteral("/sign-in-wait");
    [[nodiscard]] static QString signInWaitLocation(const QString &location);

    // Reads the credential store, the session-end handler, the demo flag and the seam of
    // router_guard_seam.h from the container. Without a container (any more) it lets the
    // navigation through: nobody is left to show it.
    [[nodiscard]] static QCoro::Task<std::optional<QString>> getAuthRedirect(
        GuardContainer container, RouterState state);

    // Step 1: the exam-day path under "/exam-day", when `path` is an old one.
    [[nodiscard]] static std::optional<QString> examDayRedirect(const QString &path);
    // "/" for a signed-out learner on an account page of the settings.
    [[nodiscard]] static std::optional<QString> accountRouteRedirect(bool signedIn, const QString &path);
    // Exactly "/reglages/profile" and "/reglages/change-password".
    [[nodiscard]] static bool isSettingsAccountRoute(const QString &path);
    // Steps 4 to 8 for known facts.
    [[nodiscard]] static std::optional<QString> redirectFor(bool signedIn, bool introSeen, const QString &path);
};

} // namespace vesk
