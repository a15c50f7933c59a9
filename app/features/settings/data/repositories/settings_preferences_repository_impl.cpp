/*
 * Maps the notifications setting onto one boolean in the preferences store; both coroutines finish
 * without suspending, and a missing key reads as true.
 */
#include "features/settings/data/repositories/settings_preferences_repository_impl.h"

namespace vesk {

QCoro::Task<bool> SettingsPreferencesRepositoryImpl::areNotificationsEnabled()
{
    co_return m_preferences.getBool(notificationsKey).value_or(true);
}

QCoro::Task<void> SettingsPreferencesRepositoryImpl::setNotificationsEnabled(bool enabled)
{
    m_preferences.setBool(notificationsKey, enabled);
    co_return;
}

} // namespace vesk
