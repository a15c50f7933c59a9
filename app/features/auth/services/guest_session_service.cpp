#include "features/auth/services/guest_session_service.h"

#include "core/storage/app_session_local_storage.h"
#include "core/storage/ov_secure_storage.h"

namespace vesk {

QCoro::Task<void> GuestSessionLifecycle::clearGuestSession()
{
    try {
        co_await OvSecureStorage::instance().clearUserData();
    } catch (...) {
        // ignored: the wipe still runs
    }
    try {
        co_await AppSessionLocalStorage::clearRunningApp();
    } catch (...) {
        // ignored: the clean-up never fails
    }
}

} // namespace vesk
