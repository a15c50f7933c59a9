#include "core/theme/vk_app_gradients.h"

namespace vesk {

VkAppGradients VkAppGradients::fromColorScheme(const VkColorScheme &scheme)
{
    const QColor container = scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary;
    VkAppGradients gradients;
    gradients.colors = {scheme.primary, mixColors(scheme.primary, container, 0.55), container};
    return gradients;
}

VkAppGradients VkAppGradients::lerp(const VkAppGradients *other, double t) const
{
    if (!other)
        return *this;
    // A gradient short of a colour lends its first one.
    const auto colorAt = [](const QList<QColor> &colors, qsizetype i) {
        if (colors.isEmpty())
            return QColor();
        return i < colors.size() ? colors.at(i) : colors.first();
    };
    VkAppGradients blended;
    blended.begin = begin;
    blended.end = end;
    for (qsizetype i = 0; i < 3; ++i)
        blended.colors.append(mixColors(colorAt(colors, i), colorAt(other->colors, i), t));
    return blended;
}

} // namespace vesk
