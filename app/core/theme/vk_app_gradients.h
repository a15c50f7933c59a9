#pragma once

#include "core/theme/vk_color_scheme.h"

#include <QColor>
#include <QList>
#include <QPointF>

namespace vesk {

// The brand gradient carried by every theme: top-left to bottom-right through the primary,
// the primary 55 % of the way to its container, and the container.
struct VkAppGradients {
    // Corners in the unit square of the painted area.
    QPointF begin{0, 0};
    QPointF end{1, 1};
    QList<QColor> colors;

    [[nodiscard]] static VkAppGradients fromColorScheme(const VkColorScheme &scheme);

    // The blend used while the theme animates. `other` is null when the other theme carries no
    // gradient extension; this one is then kept as it is.
    [[nodiscard]] VkAppGradients lerp(const VkAppGradients *other, double t) const;

    bool operator==(const VkAppGradients &) const = default;
};

} // namespace vesk
