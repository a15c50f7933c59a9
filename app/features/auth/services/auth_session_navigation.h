#pragma once

#include <QPointer>

#include <chrono>

class QObject;

namespace vesk {

// Where a session's start and end lead, whoever notices them: the API interceptor and the
// router guard (which have no page of their own), the sidebar and settings after a sign-out, and
// the sign-in pages after a sign-in.
//
// The screen side (a notice in the snack bar, the way to "/") needs a page on screen (the root
// navigator mounted); without one it is skipped. The hooks always run: they are the running
// app's session events (SessionEvents in its container), which VeskApp answers by dropping the
// session's providers; without a running app they reach nobody.
class AuthSessionNavigation {
public:
    // How long a notice of a session's end stays: the learner lands on "/" and reads why.
    static constexpr std::chrono::milliseconds sessionNoticeDuration{10000};

    // The learner's own sign-out ended the session: back to "/", no notice, then the
    // session-ended hook.
    static void goToLogin();
    // The server refused the session (its refresh, or no way to refresh it): the notice that it
    // expired, "/", then the session-ended hook.
    static void handleSessionExpired();
    // The backend revoked the session because the account signed in elsewhere: the notice, "/",
    // then the session-ended hook.
    static void handleSessionRevoked();
    // A guest (demo) session ended: the notice, "/" unless `navigate` is false, then the
    // guest-expired hook.
    static void handleGuestExpired(bool navigate = true);
    // A session was just established on `page`: the session-established hook, then the home page
    // while `page` still exists.
    static void goPostAuthDestination(const QPointer<QObject> &page);
    // The session-established hook alone.
    static void notifySessionEstablished();
};

} // namespace vesk
