#pragma once

#include "vesk/platform/preferences.h"

#include <QString>

#include <optional>

namespace vesk {

enum class ThemeMode { System, Light, Dark };

// The stored texts: "system", "light", "dark".
[[nodiscard]] QString themeModeText(ThemeMode mode);
// Anything but "light" or "dark", nothing included, reads as system.
[[nodiscard]] ThemeMode themeModeFromText(const std::optional<QString> &text);

// The learner's theme mode in the preferences store under "selected_theme_mode".
class ThemeModeStorage {
public:
    static inline const QString preferenceKey = QStringLiteral("selected_theme_mode");

    explicit ThemeModeStorage(platform::PreferencesPlugin &preferences)
        : m_preferences(preferences)
    {
    }

    [[nodiscard]] ThemeMode read() const;
    // Throws platform::PreferencesError when the store refuses the write.
    void write(ThemeMode mode);

private:
    platform::PreferencesPlugin &m_preferences;
};

} // namespace vesk
