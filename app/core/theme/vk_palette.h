#pragma once

#include "core/theme/vk_app_theme.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// One theme as QML reads it: the Material 3 roles of its colour scheme, the scaffold
// background and the brand gradient. Immutable; a theme change swaps the whole object.
class VkPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Palettes come from VkTheme")
    Q_PROPERTY(bool isDark READ isDark CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer CONSTANT)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor onTertiary READ onTertiary CONSTANT)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer CONSTANT)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor errorContainer READ errorContainer CONSTANT)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow CONSTANT)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant CONSTANT)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface CONSTANT)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface CONSTANT)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint CONSTANT)
    Q_PROPERTY(QColor primaryColor READ primaryColor CONSTANT)
    Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground CONSTANT)
    Q_PROPERTY(QColor outlinedButtonColor READ outlinedButtonColor CONSTANT)
    Q_PROPERTY(QColor textButtonColor READ textButtonColor CONSTANT)
    Q_PROPERTY(qreal radius READ radius CONSTANT)
    // The brand gradient's three colours, top-left to bottom-right.
    Q_PROPERTY(QVariantList gradientColors READ gradientColors CONSTANT)
public:
    explicit VkPalette(VkThemeData theme, QObject *parent = nullptr)
        : QObject(parent)
        , m_theme(std::move(theme))
    {
    }

    [[nodiscard]] const VkThemeData &theme() const { return m_theme; }
    [[nodiscard]] bool isDark() const { return m_theme.colorScheme.dark; }
    [[nodiscard]] QColor primary() const { return m_theme.colorScheme.primary; }
    [[nodiscard]] QColor onPrimary() const { return m_theme.colorScheme.onPrimary; }
    [[nodiscard]] QColor primaryContainer() const { return m_theme.colorScheme.primaryContainer; }
    [[nodiscard]] QColor onPrimaryContainer() const { return m_theme.colorScheme.onPrimaryContainer; }
    [[nodiscard]] QColor secondary() const { return m_theme.colorScheme.secondary; }
    [[nodiscard]] QColor onSecondary() const { return m_theme.colorScheme.onSecondary; }
    [[nodiscard]] QColor secondaryContainer() const { return m_theme.colorScheme.secondaryContainer; }
    [[nodiscard]] QColor onSecondaryContainer() const { return m_theme.colorScheme.onSecondaryContainer; }
    [[nodiscard]] QColor tertiary() const { return m_theme.colorScheme.tertiary; }
    [[nodiscard]] QColor onTertiary() const { return m_theme.colorScheme.onTertiary; }
    [[nodiscard]] QColor tertiaryContainer() const { return m_theme.colorScheme.tertiaryContainer; }
    [[nodiscard]] QColor onTertiaryContainer() const { return m_theme.colorScheme.onTertiaryContainer; }
    [[nodiscard]] QColor error() const { return m_theme.colorScheme.error; }
    [[nodiscard]] QColor onError() const { return m_theme.colorScheme.onError; }
    [[nodiscard]] QColor errorContainer() const { return m_theme.colorScheme.errorContainer; }
    [[nodiscard]] QColor onErrorContainer() const { return m_theme.colorScheme.onErrorContainer; }
    [[nodiscard]] QColor surface() const { return m_theme.colorScheme.surface; }
    [[nodiscard]] QColor onSurface() const { return m_theme.colorScheme.onSurface; }
    [[nodiscard]] QColor surfaceVariant() const { return m_theme.colorScheme.surfaceVariant; }
    [[nodiscard]] QColor onSurfaceVariant() const { return m_theme.colorScheme.onSurfaceVariant; }
    [[nodiscard]] QColor surfaceContainerLowest() const { return m_theme.colorScheme.surfaceContainerLowest; }
    [[nodiscard]] QColor surfaceContainerLow() const { return m_theme.colorScheme.surfaceContainerLow; }
    [[nodiscard]] QColor surfaceContainer() const { return m_theme.colorScheme.surfaceContainer; }
    [[nodiscard]] QColor surfaceContainerHigh() const { return m_theme.colorScheme.surfaceContainerHigh; }
    [[nodiscard]] QColor surfaceContainerHighest() const { return m_theme.colorScheme.surfaceContainerHighest; }
    [[nodiscard]] QColor outline() const { return m_theme.colorScheme.outline; }
    [[nodiscard]] QColor outlineVariant() const { return m_theme.colorScheme.outlineVariant; }
    [[nodiscard]] QColor inverseSurface() const { return m_theme.colorScheme.inverseSurface; }
    [[nodiscard]] QColor onInverseSurface() const { return m_theme.colorScheme.onInverseSurface; }
    [[nodiscard]] QColor inversePrimary() const { return m_theme.colorScheme.inversePrimary; }
    [[nodiscard]] QColor shadow() const { return m_theme.colorScheme.shadow; }
    [[nodiscard]] QColor scrim() const { return m_theme.colorScheme.scrim; }
    [[nodiscard]] QColor surfaceTint() const { return m_theme.colorScheme.surfaceTint; }
    [[nodiscard]] QColor primaryColor() const { return m_theme.primaryColor; }
    [[nodiscard]] QColor scaffoldBackground() const { return m_theme.scaffoldBackground; }
    [[nodiscard]] QColor outlinedButtonColor() const { return m_theme.outlinedButtonColor; }
    [[nodiscard]] QColor textButtonColor() const { return m_theme.textButtonColor; }
    [[nodiscard]] qreal radius() const { return m_theme.componentRadius; }
    [[nodiscard]] QVariantList gradientColors() const;

private:
    VkThemeData m_theme;
};

} // namespace vesk
