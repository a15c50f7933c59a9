#include "features/settings/services/settings_profile_service.h"

#include "features/auth/services/auth_service.h"

namespace vesk {

QCoro::Task<UserModel> SettingsProfileService::updateProfile(QString firstName, QString lastName)
{
    co_return co_await m_authService->updateProfile(firstName, lastName);
}

} // namespace vesk
