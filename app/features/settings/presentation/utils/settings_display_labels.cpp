#include "features/settings/presentation/utils/settings_display_labels.h"

#include <QHash>

namespace vesk {

namespace {

// Language codes that ISO 639 replaced, with their current form.
QString canonicalLanguageCode(const QString &code)
{
    static const QHash<QString, QString> replaced{
        {QStringLiteral("in"), QStringLiteral("id")},
        {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")},
        {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    return replaced.value(code, code);
}

} // namespace

QString settingsUserDisplayName(const QString &firstName, const QString &lastName)
{
    return (firstName.trimmed() + QLatin1Char(' ') + lastName.trimmed()).trimmed();
}

QString settingsUserInitials(const QString &firstName, const QString &lastName)
{
    const QString first = firstName.trimmed();
    const QString last = lastName.trimmed();
    const QString initials = (first.left(1) + last.left(1)).toUpper();
    return initials.isEmpty() ? QStringLiteral("?") : initials;
}

QString themeModeDisplayLabel(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light:
        return QStringLiteral(QT_TRID_NOOP("settingsThemeLight"));
    case ThemeMode::Dark:
        return QStringLiteral(QT_TRID_NOOP("settingsThemeDark"));
    case ThemeMode::System:
        break;
    }
    return QStringLiteral(QT_TRID_NOOP("settingsThemeSystem"));
}

TextKey localeDisplayLabel(const QString &languageCode)
{
    const QString code = canonicalLanguageCode(languageCode);
    if (code == QLatin1String("fr"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("settingsLanguageFrench")));
    if (code == QLatin1String("en"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("settingsLanguageEnglish")));
    if (code == QLatin1String("de"))
        return TextKey(QStringLiteral(QT_TRID_NOOP("settingsLanguageGerman")));
    return TextKey::plain(code);
}

} // namespace vesk
