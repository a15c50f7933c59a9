/*
 * Connects the API client's session-end callbacks to the app: the coroutines clear stored
 * credentials, local data and the guest session, while the plain methods hand over to
 * AuthSessionNavigation. The handler decides nothing itself and catches nothing, so an exception
 * from a cleanup step reaches whoever awaits it.
 */
#include "features/auth/services/auth_session_end_handler.h"

#include "core/storage/app_session_local_storage.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/services/auth_session_navigation.h"
#include "features/auth/services/guest_session_service.h"

namespace vesk {

AuthSessionEndHandler::AuthSessionEndHandler(std::shared_ptr<OvSecureStorage> storage)
    : m_storage(std::move(storage))
{
}

QCoro::Task<void> AuthSessionEndHandler::clearCredentials()
{
    co_await m_storage->clearUserData();
}

QCoro::Task<void> AuthSessionEndHandler::wipeLocalData(QString accountId)
{
    co_await AppSessionLocalStorage::clearRunningAppKeepingUnsentWork(std::move(accountId));
}

QCoro::Task<void> AuthSessionEndHandler::clearGuestSession()
{
    // The store is lent by reference, and m_storage keeps it alive across the await as long as
    // this handler exists.
    co_await GuestSessionLifecycle::clearGuestSession(*m_storage);
}

void AuthSessionEndHandler::sessionEnded()
{
    // Only the API's verdict ends a session here: the learner is told that it expired.
    AuthSessionNavigation::handleSessionExpired();
}

void AuthSessionEndHandler::sessionRevoked()
{
    AuthSessionNavigation::handleSessionRevoked();
}

void AuthSessionEndHandler::guestExpired()
{
    AuthSessionNavigation::handleGuestExpired();
}

} // namespace vesk
