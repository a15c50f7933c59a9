#pragma once

#include <functional>

namespace vesk {

// Where a session's start and end lead. The root application installs the three hooks; the
// navigation and notices themselves are a stand-in until the accounts are built (the calls
// below only run the hooks).
class AuthSessionNavigation {
public:
    using Hook = std::function<void()>;

    // Each replaces the hook installed before.
    static void registerOnSessionEnded(Hook hook);
    static void registerOnGuestExpired(Hook hook);
    static void registerOnSessionEstablished(Hook hook);

    static void goToLogin();
    static void handleSessionRevoked();
    static void handleGuestExpired(bool navigate = true);
    static void notifySessionEstablished();
};

} // namespace vesk
