#include "core/theme/theme_mode_storage.h"

namespace vesk {

QString themeModeText(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light:
        return QStringLiteral("light");
    case ThemeMode::Dark:
        return QStringLiteral("dark");
    case ThemeMode::System:
        break;
    }
    return QStringLiteral("system");
}

ThemeMode themeModeFromText(const std::optional<QString> &text)
{
    if (text == QLatin1String("light"))
        return ThemeMode::Light;
    if (text == QLatin1String("dark"))
        return ThemeMode::Dark;
    return ThemeMode::System;
}

ThemeMode ThemeModeStorage::read() const
{
    return themeModeFromText(m_preferences.getString(preferenceKey));
}

void ThemeModeStorage::write(ThemeMode mode)
{
    m_preferences.setString(preferenceKey, themeModeText(mode));
}

} // namespace vesk
