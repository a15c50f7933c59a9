#pragma once

#include "shared/models/user/user_model.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vesk {

class AuthService;

// The change-password page's account operation, under a name of its own.
class SettingsChangePasswordService {
public:
    explicit SettingsChangePasswordService(std::shared_ptr<AuthService> authService)
        : m_authService(std::move(authService))
    {
    }

    // AuthService::changePassword as it is: both passwords exactly as typed, failures passed on.
    [[nodiscard]] QCoro::Task<UserModel> changePassword(QString currentPassword, QString newPassword);

private:
    std::shared_ptr<AuthService> m_authService;
};

} // namespace vesk
