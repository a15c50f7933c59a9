#include "features/auth/services/auth_session_navigation.h"

#include "core/session/session_events.h"

namespace vesk {

void AuthSessionNavigation::goToLogin()
{
    if (const auto events = runningSessionEvents())
        events->endSession(false);
}

void AuthSessionNavigation::handleSessionRevoked()
{
    if (const auto events = runningSessionEvents())
        events->endSession(true);
}

void AuthSessionNavigation::handleGuestExpired(bool)
{
    if (const auto events = runningSessionEvents())
        events->expireGuest();
}

void AuthSessionNavigation::notifySessionEstablished()
{
    if (const auto events = runningSessionEvents())
        events->establishSession();
}

} // namespace vesk
