#include "core/network/session_end_handler.h"

#include "core/session/session_events.h"
#include "core/storage/app_session_local_storage.h"
#include "core/storage/ov_secure_storage.h"

namespace vesk {

void SessionEndHandler::sessionEnding()
{
    if (const auto events = runningSessionEvents())
        events->beginEnd();
}

AppSessionEndHandler::AppSessionEndHandler(OvSecureStorage &storage)
    : m_storage(storage)
{
}

QCoro::Task<void> AppSessionEndHandler::clearCredentials()
{
    co_await m_storage.clearUserData();
}

QCoro::Task<void> AppSessionEndHandler::wipeLocalData(QString accountId)
{
    co_await AppSessionLocalStorage::clearRunningAppKeepingUnsentWork(std::move(accountId));
}

QCoro::Task<void> AppSessionEndHandler::clearGuestSession()
{
    // Each failure is ignored: the clean-up never fails.
    try {
        co_await m_storage.clearUserData();
    } catch (...) {
        // ignored: the wipe still runs
    }
    try {
        co_await AppSessionLocalStorage::clearRunningApp();
    } catch (...) {
        // ignored
    }
}

void AppSessionEndHandler::sessionEnded()
{
    if (const auto events = runningSessionEvents())
        events->endSession(false);
}

void AppSessionEndHandler::sessionRevoked()
{
    if (const auto events = runningSessionEvents())
        events->endSession(true);
}

void AppSessionEndHandler::guestExpired()
{
    if (const auto events = runningSessionEvents())
        events->expireGuest();
}

} // namespace vesk
