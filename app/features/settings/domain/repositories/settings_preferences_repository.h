#pragma once

#include <QCoroTask>

namespace vesk {

// The device's settings that belong to the settings feature itself.
class SettingsPreferencesRepository {
public:
    virtual ~SettingsPreferencesRepository() = default;

    // The stored notifications flag, on when none is stored.
    [[nodiscard]] virtual QCoro::Task<bool> areNotificationsEnabled() = 0;
    // Throws platform::PreferencesError when the store refuses it.
    [[nodiscard]] virtual QCoro::Task<void> setNotificationsEnabled(bool enabled) = 0;
};

} // namespace vesk
