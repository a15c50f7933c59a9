#pragma once

#include "shared/models/user/user_model.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vesk {

class AuthService;

// The profile page's account operation, under a name of its own.
class SettingsProfileService {
public:
    explicit SettingsProfileService(std::shared_ptr<AuthService> authService)
        : m_authService(std::move(authService))
    {
    }

    // AuthService::updateProfile as it is: names trimmed there, failures passed on.
    [[nodiscard]] QCoro::Task<UserModel> updateProfile(QString firstName, QString lastName);

private:
    std::shared_ptr<AuthService> m_authService;
};

} // namespace vesk
