#pragma once

#include <QCoroTask>

namespace vesk {

// Stand-in for the guest-session lifecycle, with only its clean-up:
// the credential store's clearUserData, then the logout wipe, each failure ignored.
class GuestSessionLifecycle {
public:
    [[nodiscard]] static QCoro::Task<void> clearGuestSession();
};

} // namespace vesk
