#pragma once

#include <QColor>

namespace vesk {

// The Material 3 colour roles the app draws with. A role the scheme lacks is an invalid QColor.
struct VkColorScheme {
    bool dark = false;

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
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;
    QColor surface;
    QColor onSurface;
    QColor surfaceVariant;
    QColor onSurfaceVariant;
    QColor surfaceContainerLowest;
    QColor surfaceContainerLow;
    QColor surfaceContainer;
    QColor surfaceContainerHigh;
    QColor surfaceContainerHighest;
    QColor outline;
    QColor outlineVariant;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor inversePrimary;
    QColor shadow;
    QColor scrim;
    QColor surfaceTint;

    bool operator==(const VkColorScheme &) const = default;
};

// Seeds and pinned roles handed to the scheme generator.
struct VkSchemeSeeds {
    QColor primaryKey;
    QColor secondaryKey;
    QColor tertiaryKey;
    // Roles the generator must use as given (invalid: generate).
    QColor primary;
    QColor primaryContainer;
    QColor secondary;
    QColor secondaryContainer;
    QColor tertiary;
    QColor tertiaryContainer;
    // The colour the surfaces are blended toward, at one uniform strength.
    QColor surfaceTint;
};

// A complete Material 3 scheme from key colours: tonal palettes in CIE L*a*b* (tone = L*), with
// the surfaces blended toward the tint ("level" surfaces).
[[nodiscard]] VkColorScheme generateColorScheme(const VkSchemeSeeds &seeds, bool dark);

// Linear blend of two colours per ARGB channel, t in 0..1 (0 gives a, 1 gives b).
[[nodiscard]] QColor mixColors(const QColor &a, const QColor &b, double t);
// `color` at `opacity` painted over an opaque `background`.
[[nodiscard]] QColor blendOver(const QColor &color, double opacity, const QColor &background);
// The WCAG contrast ratio of two opaque colours (1 to 21).
[[nodiscard]] double contrastRatio(const QColor &a, const QColor &b);
// `color`, darkened on a light `background` (lightened on a dark one) only as far as text in it
// needs to read at `minimum` contrast.
[[nodiscard]] QColor readableOn(const QColor &color, const QColor &background, double minimum = 4.5);

} // namespace vesk
