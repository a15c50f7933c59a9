#pragma once

#include "features/settings/domain/repositories/settings_preferences_repository.h"

#include "vesk/platform/preferences.h"

#include <QString>

namespace vesk {

// The notifications flag as the boolean "settings_notifications_enabled". The logout wipe keeps
// it: it belongs to the device, not to the account.
class SettingsPreferencesRepositoryImpl final : public SettingsPreferencesRepository {
public:
    static inline const QString notificationsKey = QStringLiteral("settings_notifications_enabled");

    // `preferences` must outlive the repository.
    explicit SettingsPreferencesRepositoryImpl(platform::PreferencesPlugin &preferences)
        : m_preferences(preferences)
    {
    }

    QCoro::Task<bool> areNotificationsEnabled() override;
    QCoro::Task<void> setNotificationsEnabled(bool enabled) override;

private:
    platform::PreferencesPlugin &m_preferences;
};

} // namespace vesk
