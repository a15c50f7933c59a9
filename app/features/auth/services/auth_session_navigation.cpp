#include "features/auth/services/auth_session_navigation.h"

namespace vesk {

namespace {
AuthSessionNavigation::Hook g_onSessionEnded;
AuthSessionNavigation::Hook g_onGuestExpired;
AuthSessionNavigation::Hook g_onSessionEstablished;

void run(const AuthSessionNavigation::Hook &hook)
{
    if (hook)
        hook();
}
} // namespace

void AuthSessionNavigation::registerOnSessionEnded(Hook hook)
{
    g_onSessionEnded = std::move(hook);
}

void AuthSessionNavigation::registerOnGuestExpired(Hook hook)
{
    g_onGuestExpired = std::move(hook);
}

void AuthSessionNavigation::registerOnSessionEstablished(Hook hook)
{
    g_onSessionEstablished = std::move(hook);
}

void AuthSessionNavigation::goToLogin()
{
    run(g_onSessionEnded);
}

void AuthSessionNavigation::handleSessionRevoked()
{
    run(g_onSessionEnded);
}

void AuthSessionNavigation::handleGuestExpired(bool)
{
    run(g_onGuestExpired);
}

void AuthSessionNavigation::notifySessionEstablished()
{
    run(g_onSessionEstablished);
}

} // namespace vesk
