#include "core/localization/l10n/l10n_service.h"

#include "core/plugins/plugin_access.h"

#include <QLocale>

namespace vesk {

QCoro::Task<std::optional<QString>> L10nService::getSavedLocale()
{
    auto code = sharedPreferences().getString(preferenceKey);
    if (!code || code->isEmpty())
        co_return std::nullopt;
    co_return code;
}

QCoro::Task<void> L10nService::saveLocale(QString languageCode)
{
    const QLocale locale(languageCode);
    const QString canonical
        = locale.language() == QLocale::C ? languageCode : QLocale::languageToCode(locale.language());
    sharedPreferences().setString(preferenceKey, canonical);
    co_return;
}

} // namespace vesk
