#include "core/theme/vk_app_theme.h"

namespace vesk {

namespace {

// The brand's accents; the generator's choices for these roles are replaced by them.
struct BrandAccents {
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor outline;
};

const BrandAccents lightAccents{
    QColor(0xFF002A42u),
    Qt::white,
    QColor(0xFFD4E0E8u),
    QColor(0xFF002A42u),
    QColor(0xFFFF8A3Du),
    QColor(0xFF2A1400u),
    QColor(0xFFFFDCC8u),
    QColor(0xFF3D1F0Au),
    QColor(0xFF2A9D8Fu),
    Qt::white,
    QColor(0xFFB8E8E0u),
    QColor(0xFF003730u),
    QColor(0xFFDCE1E6u),
};

const BrandAccents darkAccents{
    QColor(0xFF8BB4CCu),
    QColor(0xFF002A42u),
    QColor(0xFF1A3F54u),
    QColor(0xFFD4E0E8u),
    QColor(0xFFFF8A3Du),
    QColor(0xFF2A1400u),
    QColor(0xFFFFDCC8u),
    QColor(0xFF3D1F0Au),
    QColor(0xFF2A9D8Fu),
    Qt::white,
    QColor(0xFFB8E8E0u),
    QColor(0xFF003730u),
    QColor(0xFF8A9BABu),
};

VkColorScheme withBrandAccents(VkColorScheme scheme)
{
    const BrandAccents &accents = scheme.dark ? darkAccents : lightAccents;
    scheme.primary = accents.primary;
    scheme.onPrimary = accents.onPrimary;
    scheme.primaryContainer = accents.primaryContainer;
    scheme.onPrimaryContainer = accents.onPrimaryContainer;
    scheme.secondary = accents.secondary;
    scheme.onSecondary = accents.onSecondary;
    scheme.secondaryContainer = accents.secondaryContainer;
    scheme.onSecondaryContainer = accents.onSecondaryContainer;
    scheme.tertiary = accents.tertiary;
    scheme.onTertiary = accents.onTertiary;
    scheme.tertiaryContainer = accents.tertiaryContainer;
    scheme.onTertiaryContainer = accents.onTertiaryContainer;
    scheme.outline = accents.outline;
    return scheme;
}

VkThemeData build(bool dark)
{
    VkSchemeSeeds seeds;
    seeds.primaryKey = lightAccents.primary;
    seeds.secondaryKey = lightAccents.secondary;
    seeds.tertiaryKey = lightAccents.tertiary;
    seeds.secondary = lightAccents.secondary;
    seeds.secondaryContainer = lightAccents.secondaryContainer;
    seeds.tertiary = lightAccents.tertiary;
    seeds.tertiaryContainer = lightAccents.tertiaryContainer;
    if (dark) {
        seeds.primary = darkAccents.primary;
        seeds.primaryContainer = darkAccents.primaryContainer;
        seeds.surfaceTint = darkAccents.primary;
    } else {
        seeds.primary = lightAccents.primary;
        seeds.primaryContainer = lightAccents.primaryContainer;
        seeds.surfaceTint = QColor(0xFFD4E0E8u);
    }
    const VkColorScheme generated = generateColorScheme(seeds, dark);
    const VkColorScheme scheme = withBrandAccents(generated);

    VkThemeData theme;
    theme.colorScheme = scheme;
    theme.primaryColor = scheme.primary;
    // The generated scaffold is the generated surface; light pins its own.
    theme.scaffoldBackground = dark ? generated.surface : QColor(0xFFEEF0F2u);
    theme.outlinedButtonColor = scheme.primary;
    theme.textButtonColor = scheme.primary;
    theme.gradients = VkAppGradients::fromColorScheme(scheme);
    return theme;
}

QColor whiteAt(double opacity)
{
    QColor color(Qt::white);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

} // namespace

const VkThemeData &AppTheme::light()
{
    static const VkThemeData theme = build(false);
    return theme;
}

const VkThemeData &AppTheme::dark()
{
    static const VkThemeData theme = build(true);
    return theme;
}

VkThemeData AppTheme::demarrage(const VkThemeData &base)
{
    VkColorScheme scheme = base.colorScheme;
    scheme.surface = QColor(0xFF002A42u);
    scheme.onSurface = Qt::white;
    scheme.onSurfaceVariant = whiteAt(0.72);
    scheme.secondary = QColor(0xFFFF8A3Du);
    scheme.onSecondary = QColor(0xFF002A42u);
    scheme.secondaryContainer = QColor(0xFFFFA765u);
    scheme.onSecondaryContainer = QColor(0xFF002A42u);
    scheme.tertiary = QColor(0xFF1FB814u);
    scheme.onTertiary = Qt::white;
    scheme.error = QColor(0xFFE5484Du);
    scheme.onError = Qt::white;
    scheme.outline = whiteAt(0.14);
    scheme.outlineVariant = whiteAt(0.08);

    VkThemeData theme = base;
    theme.colorScheme = scheme;
    theme.primaryColor = scheme.primary;
    theme.scaffoldBackground = scheme.surface;
    return theme;
}

} // namespace vesk
