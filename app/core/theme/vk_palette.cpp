#include "core/theme/vk_palette.h"

namespace vesk {

QVariantList VkPalette::gradientColors() const
{
    QVariantList colors;
    for (const QColor &color : m_theme.gradients.colors)
        colors.append(color);
    return colors;
}

} // namespace vesk
