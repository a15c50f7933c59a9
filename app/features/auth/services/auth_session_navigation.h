#pragma once

namespace vesk {

// Stand-in for the session navigation: the router, the notices and the root's hooks are not
// built yet, so these calls do nothing; the session navigation's owner fills them in.
class AuthSessionNavigation {
public:
    static void goToLogin();
    static void handleSessionRevoked();
    static void handleGuestExpired(bool navigate = true);
};

} // namespace vesk
