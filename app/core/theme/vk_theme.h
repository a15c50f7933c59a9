#pragma once

#include "core/theme/theme_mode_provider.h"
#include "core/theme/vk_palette.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The theme in effect, for QML: `VkTheme.palette.primary`. It follows themeModeProvider of
// the app's container and, in system mode, the system's light or dark setting as the
// application palette tells it (Qt 6.4 has no other report of it).
class VkTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(vesk::VkPalette *palette READ palette NOTIFY paletteChanged)
    Q_PROPERTY(vesk::VkPalette *light READ light CONSTANT)
    Q_PROPERTY(vesk::VkPalette *dark READ dark CONSTANT)
    // The first-run variant of the theme in effect.
    Q_PROPERTY(vesk::VkPalette *demarrage READ demarrage NOTIFY paletteChanged)
    Q_PROPERTY(Mode themeMode READ themeMode NOTIFY themeModeChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY paletteChanged)
    Q_PROPERTY(bool systemDark READ systemDark NOTIFY systemDarkChanged)
public:
    enum Mode { System, Light, Dark };
    Q_ENUM(Mode)

    // Binds to themeModeProvider of `container`; without one the mode lives here.
    explicit VkTheme(ProviderContainer *container = appContainer(), QObject *parent = nullptr);
    static VkTheme *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] VkPalette *palette() const { return isDark() ? m_dark : m_light; }
    [[nodiscard]] VkPalette *light() const { return m_light; }
    [[nodiscard]] VkPalette *dark() const { return m_dark; }
    [[nodiscard]] VkPalette *demarrage() const { return isDark() ? m_demarrageDark : m_demarrageLight; }
    [[nodiscard]] Mode themeMode() const;
    [[nodiscard]] bool isDark() const;
    [[nodiscard]] bool systemDark() const;

    // Pins the system's brightness for every theme object (tests); nullopt goes back to the
    // application palette.
    static void overrideSystemDark(std::optional<bool> dark);

    Q_INVOKABLE void setThemeMode(vesk::VkTheme::Mode mode);
    // `color` at `opacity` painted over `background`, as one opaque colour.
    Q_INVOKABLE static QColor blend(const QColor &color, qreal opacity, const QColor &background);
    Q_INVOKABLE static QColor withAlpha(const QColor &color, qreal alpha);
    // `color` shaded only as far as text in it needs to read on `background` (contrast 4.5).
    Q_INVOKABLE static QColor readableOn(const QColor &color, const QColor &background);

Q_SIGNALS:
    void paletteChanged();
    void themeModeChanged();
    void systemDarkChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    VkPalette *m_light;
    VkPalette *m_dark;
    VkPalette *m_demarrageLight;
    VkPalette *m_demarrageDark;
    std::optional<NotifierHandle<ThemeModeNotifier>> m_mode;
    ThemeMode m_localMode = ThemeMode::System;
    bool m_lastDark = false;
    Mode m_lastMode = System;
    bool m_lastSystemDark = false;
};

} // namespace vesk
