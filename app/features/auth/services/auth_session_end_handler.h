#pragma once

#include "core/network/session_end_handler.h"

#include <memory>

namespace vesk {

// The API client's session end in this app: the credential store and the logout wipe, then
// AuthSessionNavigation's notices, way back to "/" and hooks.
class AuthSessionEndHandler final : public SessionEndHandler {
public:
    // Keeps `storage` alive as long as the handler.
    explicit AuthSessionEndHandler(std::shared_ptr<OvSecureStorage> storage);

    [[nodiscard]] QCoro::Task<void> clearCredentials() override;
    [[nodiscard]] QCoro::Task<void> wipeLocalData(QString accountId) override;
    [[nodiscard]] QCoro::Task<void> clearGuestSession() override;
    void sessionEnded() override;
    void sessionRevoked() override;
    void guestExpired() override;

private:
    std::shared_ptr<OvSecureStorage> m_storage;
};

} // namespace vesk
