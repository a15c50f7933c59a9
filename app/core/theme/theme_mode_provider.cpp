#include "core/theme/theme_mode_provider.h"

#include "core/plugins/plugin_access.h"

#include <QDebug>
#include <QMetaObject>

namespace vesk {

ThemeModeNotifier::ThemeModeNotifier(std::unique_ptr<ThemeModeStorage> storage)
    : Notifier<ThemeMode>(ThemeMode::System)
    , m_storage(std::move(storage))
{
    QMetaObject::invokeMethod(this, &ThemeModeNotifier::readStoredMode, Qt::QueuedConnection);
}

void ThemeModeNotifier::readStoredMode()
{
    m_storedModeRead = true;
    if (!m_storage || m_chosenBeforeRead)
        return;
    setState(m_storage->read());
}

void ThemeModeNotifier::setThemeMode(ThemeMode mode)
{
    if (!m_storedModeRead)
        m_chosenBeforeRead = true;
    setState(mode);
    if (!m_storage)
        return;
    try {
        m_storage->write(mode);
    } catch (const platform::PreferencesError &error) {
        qWarning().noquote() << "Theme mode not saved:" << error.what();
    }
}

const NotifierProvider<ThemeModeNotifier> themeModeProvider{"themeMode",
    [](Ref &) {
        std::unique_ptr<ThemeModeStorage> storage;
        try {
            storage = std::make_unique<ThemeModeStorage>(sharedPreferences());
        } catch (const platform::PluginUnavailableError &error) {
            qWarning().noquote() << "Theme mode kept for this run only:" << error.what();
        }
        return std::make_unique<ThemeModeNotifier>(std::move(storage));
    },
    [](const ThemeMode &mode) { return QVariant(themeModeText(mode)); }};

} // namespace vesk
