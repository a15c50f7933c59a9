#pragma once

namespace vesk {

// Where a session's start and end lead. Each call reports the turn to the running app's session
// events (SessionEvents in its container), whose root drops the session's providers; without a
// running app nothing happens. The navigation and notices themselves are a stand-in until the
// accounts are built.
class AuthSessionNavigation {
public:
    static void goToLogin();
    static void handleSessionRevoked();
    static void handleGuestExpired(bool navigate = true);
    static void notifySessionEstablished();
};

} // namespace vesk
