#include "core/theme/vk_color_scheme.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vesk {

namespace {

// sRGB <-> CIE L*a*b* (D65). L* stands in for the tone of a tonal palette.
struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

double toLinear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double fromLinear(double channel)
{
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1.0 / 2.4) - 0.055;
}

constexpr double whiteX = 0.95047;
constexpr double whiteY = 1.0;
constexpr double whiteZ = 1.08883;

double labF(double t)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

double labFInverse(double f)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    const double cube = f * f * f;
    return cube > e ? cube : (116.0 * f - 16.0) / k;
}

Lab toLab(const QColor &color)
{
    const double r = toLinear(color.redF());
    const double g = toLinear(color.greenF());
    const double b = toLinear(color.blueF());
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / whiteX;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / whiteY;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / whiteZ;
    const double fx = labF(x);
    const double fy = labF(y);
    const double fz = labF(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// The colour of `lab`, or nothing when it lies outside sRGB.
std::optional<QColor> fromLab(const Lab &lab)
{
    const double fy = (lab.l + 16.0) / 116.0;
    const double fx = fy + lab.a / 500.0;
    const double fz = fy - lab.b / 200.0;
    const double x = labFInverse(fx) * whiteX;
    const double y = labFInverse(fy) * whiteY;
    const double z = labFInverse(fz) * whiteZ;
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    constexpr double slack = 1e-4;
    for (const double channel : {r, g, b}) {
        if (channel < -slack || channel > 1.0 + slack)
            return std::nullopt;
    }
    const auto channel = [](double linear) { return std::clamp(fromLinear(std::clamp(linear, 0.0, 1.0)), 0.0, 1.0); };
    return QColor::fromRgbF(
        static_cast<float>(channel(r)), static_cast<float>(channel(g)), static_cast<float>(channel(b)));
}

// One hue and chroma at any tone; chroma gives way where the tone cannot carry it.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma)
        : m_hue(hue)
        , m_chroma(chroma)
    {
    }

    static TonalPalette of(const QColor &key, double minimumChroma = 0, double maximumChroma = 200)
    {
        const Lab lab = toLab(key);
        const double chroma = std::hypot(lab.a, lab.b);
        return {std::atan2(lab.b, lab.a), std::clamp(chroma, minimumChroma, maximumChroma)};
    }

    [[nodiscard]] QColor tone(double tone) const
    {
        if (tone >= 100)
            return Qt::white;
        if (tone <= 0)
            return Qt::black;
        double low = 0;
        double high = m_chroma;
        QColor best = *fromLab({tone, 0, 0});
        if (const auto full = at(tone, high))
            return *full;
        for (int step = 0; step < 24; ++step) {
            const double chroma = (low + high) / 2;
            if (const auto color = at(tone, chroma)) {
                best = *color;
                low = chroma;
            } else {
                high = chroma;
            }
        }
        return best;
    }

private:
    [[nodiscard]] std::optional<QColor> at(double tone, double chroma) const
    {
        return fromLab({tone, chroma * std::cos(m_hue), chroma * std::sin(m_hue)});
    }

    double m_hue;
    double m_chroma;
};

QColor pinned(const QColor &given, const QColor &generated)
{
    return given.isValid() ? given : generated;
}

} // namespace

QColor mixColors(const QColor &a, const QColor &b, double t)
{
    const auto lerp = [t](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * t)); };
    const QColor from = a.toRgb();
    const QColor to = b.toRgb();
    return QColor(std::clamp(lerp(from.red(), to.red()), 0, 255), std::clamp(lerp(from.green(), to.green()), 0, 255),
        std::clamp(lerp(from.blue(), to.blue()), 0, 255), std::clamp(lerp(from.alpha(), to.alpha()), 0, 255));
}

QColor blendOver(const QColor &color, double opacity, const QColor &background)
{
    QColor opaque = color.toRgb();
    opaque.setAlpha(background.toRgb().alpha());
    return mixColors(background, opaque, opacity * color.alphaF());
}

VkColorScheme generateColorScheme(const VkSchemeSeeds &seeds, bool dark)
{
    const TonalPalette primary = TonalPalette::of(seeds.primaryKey, 36);
    const TonalPalette secondary = TonalPalette::of(seeds.secondaryKey, 16);
    const TonalPalette tertiary = TonalPalette::of(seeds.tertiaryKey, 24);
    const TonalPalette neutral = TonalPalette::of(seeds.primaryKey, 4, 4);
    const TonalPalette neutralVariant = TonalPalette::of(seeds.primaryKey, 8, 8);
    const TonalPalette error = TonalPalette::of(QColor(0xB3, 0x26, 0x1E), 60);

    VkColorScheme s;
    s.dark = dark;
    // Tones as Material 3 assigns them to the roles.
    const auto role = [dark](const TonalPalette &palette, double lightTone, double darkTone) {
        return palette.tone(dark ? darkTone : lightTone);
    };
    s.primary = role(primary, 40, 80);
    s.onPrimary = role(primary, 100, 20);
    s.primaryContainer = role(primary, 90, 30);
    s.onPrimaryContainer = role(primary, 10, 90);
    s.secondary = role(secondary, 40, 80);
    s.onSecondary = role(secondary, 100, 20);
    s.secondaryContainer = role(secondary, 90, 30);
    s.onSecondaryContainer = role(secondary, 10, 90);
    s.tertiary = role(tertiary, 40, 80);
    s.onTertiary = role(tertiary, 100, 20);
    s.tertiaryContainer = role(tertiary, 90, 30);
    s.onTertiaryContainer = role(tertiary, 10, 90);
    s.error = role(error, 40, 80);
    s.onError = role(error, 100, 20);
    s.errorContainer = role(error, 90, 30);
    s.onErrorContainer = role(error, 10, 90);
    s.surface = role(neutral, 98, 6);
    s.onSurface = role(neutral, 10, 90);
    s.surfaceVariant = role(neutralVariant, 90, 30);
    s.onSurfaceVariant = role(neutralVariant, 30, 80);
    s.surfaceContainerLowest = role(neutral, 100, 4);
    s.surfaceContainerLow = role(neutral, 96, 10);
    s.surfaceContainer = role(neutral, 94, 12);
    s.surfaceContainerHigh = role(neutral, 92, 17);
    s.surfaceContainerHighest = role(neutral, 90, 22);
    s.outline = role(neutralVariant, 50, 60);
    s.outlineVariant = role(neutralVariant, 80, 30);
    s.inverseSurface = role(neutral, 20, 90);
    s.onInverseSurface = role(neutral, 95, 20);
    s.inversePrimary = role(primary, 80, 40);
    s.shadow = Qt::black;
    s.scrim = Qt::black;

    s.primary = pinned(seeds.primary, s.primary);
    s.primaryContainer = pinned(seeds.primaryContainer, s.primaryContainer);
    s.secondary = pinned(seeds.secondary, s.secondary);
    s.secondaryContainer = pinned(seeds.secondaryContainer, s.secondaryContainer);
    s.tertiary = pinned(seeds.tertiary, s.tertiary);
    s.tertiaryContainer = pinned(seeds.tertiaryContainer, s.tertiaryContainer);
    s.surfaceTint = pinned(seeds.surfaceTint, s.primary);

    // Level surfaces: every surface role moves toward the tint by the same share.
    const double level = dark ? 0.08 : 0.14;
    for (QColor *surface : {&s.surface, &s.surfaceVariant, &s.surfaceContainerLowest, &s.surfaceContainerLow,
             &s.surfaceContainer, &s.surfaceContainerHigh, &s.surfaceContainerHighest}) {
        *surface = mixColors(*surface, s.surfaceTint, level);
    }
    return s;
}

namespace {
double linearChannel(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &color)
{
    return 0.2126 * linearChannel(color.redF()) + 0.7152 * linearChannel(color.greenF())
        + 0.0722 * linearChannel(color.blueF());
}
} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor &color, const QColor &background, double minimum)
{
    const QColor toward = relativeLuminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    QColor shade = color;
    for (int step = 1; step <= 20 && contrastRatio(shade, background) < minimum; ++step)
        shade = mixColors(color, toward, step / 20.0);
    return shade;
}

} // namespace vesk
