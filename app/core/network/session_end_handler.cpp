#include "core/network/session_end_handler.h"

#include "core/storage/app_session_local_storage.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/services/auth_session_navigation.h"
#include "features/auth/services/guest_session_service.h"

namespace vesk {

AppSessionEndHandler::AppSessionEndHandler(OvSecureStorage &storage)
    : m_storage(storage)
{
}

QCoro::Task<void> AppSessionEndHandler::clearCredentials()
{
    co_await m_storage.clearUserData();
}

QCoro::Task<void> AppSessionEndHandler::wipeLocalData()
{
    co_await AppSessionLocalStorage::instance().clearAll();
}

QCoro::Task<void> AppSessionEndHandler::clearGuestSession()
{
    co_await GuestSessionLifecycle::clearGuestSession();
}

void AppSessionEndHandler::sessionEnded()
{
    AuthSessionNavigation::goToLogin();
}

void AppSessionEndHandler::sessionRevoked()
{
    AuthSessionNavigation::handleSessionRevoked();
}

void AppSessionEndHandler::guestExpired()
{
    AuthSessionNavigation::handleGuestExpired();
}

} // namespace vesk
