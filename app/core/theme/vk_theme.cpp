#include "core/theme/vk_theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>

namespace vesk {

namespace {

VkTheme::Mode toQml(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light:
        return VkTheme::Light;
    case ThemeMode::Dark:
        return VkTheme::Dark;
    case ThemeMode::System:
        break;
    }
    return VkTheme::System;
}

ThemeMode fromQml(VkTheme::Mode mode)
{
    switch (mode) {
    case VkTheme::Light:
        return ThemeMode::Light;
    case VkTheme::Dark:
        return ThemeMode::Dark;
    case VkTheme::System:
        break;
    }
    return ThemeMode::System;
}

struct SystemDark {
    std::optional<bool> overridden;
    QList<QPointer<VkTheme>> themes;
};

SystemDark &systemDarkState()
{
    static SystemDark state;
    return state;
}

} // namespace

VkTheme::VkTheme(ProviderContainer *container, QObject *parent)
    : QObject(parent)
    , m_light(new VkPalette(AppTheme::light(), this))
    , m_dark(new VkPalette(AppTheme::dark(), this))
    , m_demarrageLight(new VkPalette(AppTheme::demarrage(AppTheme::light()), this))
    , m_demarrageDark(new VkPalette(AppTheme::demarrage(AppTheme::dark()), this))
{
    if (container)
        m_mode.emplace(
            themeModeProvider, [this] { refresh(); }, container);
    // Qt 6.4 tells a change of the system's colours only through the application palette.
    if (qApp)
        qApp->installEventFilter(this);
    systemDarkState().themes.append(this);
    m_lastSystemDark = systemDark();
    m_lastMode = themeMode();
    m_lastDark = isDark();
}

VkTheme *VkTheme::create(QQmlEngine *, QJSEngine *engine)
{
    auto *theme = new VkTheme(appContainer(), engine);
    QJSEngine::setObjectOwnership(theme, QJSEngine::JavaScriptOwnership);
    return theme;
}

VkTheme::Mode VkTheme::themeMode() const
{
    if (m_mode) {
        if (m_mode->notifier())
            return toQml(m_mode->state());
    }
    return toQml(m_localMode);
}

bool VkTheme::systemDark() const
{
    if (const auto overridden = systemDarkState().overridden)
        return *overridden;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool VkTheme::isDark() const
{
    switch (themeMode()) {
    case Light:
        return false;
    case Dark:
        return true;
    case System:
        break;
    }
    return systemDark();
}

void VkTheme::overrideSystemDark(std::optional<bool> dark)
{
    auto &state = systemDarkState();
    state.overridden = dark;
    state.themes.removeAll(nullptr);
    for (const auto &theme : std::as_const(state.themes))
        theme->refresh();
}

void VkTheme::setThemeMode(Mode mode)
{
    if (m_mode && m_mode->notifier())
        m_mode->notifier()->setThemeMode(fromQml(mode));
    else
        m_localMode = fromQml(mode);
    refresh();
}

QColor VkTheme::blend(const QColor &color, qreal opacity, const QColor &background)
{
    return blendOver(color, opacity, background);
}

QColor VkTheme::withAlpha(const QColor &color, qreal alpha)
{
    QColor result = color;
    result.setAlphaF(static_cast<float>(alpha));
    return result;
}

QColor VkTheme::readableOn(const QColor &color, const QColor &background)
{
    return vesk::readableOn(color, background);
}

bool VkTheme::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        refresh();
    return QObject::eventFilter(watched, event);
}

void VkTheme::refresh()
{
    const bool nowSystemDark = systemDark();
    const Mode nowMode = themeMode();
    const bool nowDark = isDark();
    if (nowSystemDark != m_lastSystemDark) {
        m_lastSystemDark = nowSystemDark;
        Q_EMIT systemDarkChanged();
    }
    if (nowMode != m_lastMode) {
        m_lastMode = nowMode;
        Q_EMIT themeModeChanged();
    }
    if (nowDark != m_lastDark) {
        m_lastDark = nowDark;
        Q_EMIT paletteChanged();
    }
}

} // namespace vesk
