#include "features/auth/services/auth_session_navigation.h"

namespace vesk {

void AuthSessionNavigation::goToLogin() {}

void AuthSessionNavigation::handleSessionRevoked() {}

void AuthSessionNavigation::handleGuestExpired(bool navigate)
{
    (void)navigate;
}

} // namespace vesk
