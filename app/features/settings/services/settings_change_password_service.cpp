#include "features/settings/services/settings_change_password_service.h"

#include "features/auth/services/auth_service.h"

namespace vesk {

QCoro::Task<UserModel> SettingsChangePasswordService::changePassword(QString currentPassword, QString newPassword)
{
    co_return co_await m_authService->changePassword(currentPassword, newPassword);
}

} // namespace vesk
