#pragma once

#include "core/theme/vk_app_gradients.h"
#include "core/theme/vk_color_scheme.h"

#include <QColor>

namespace vesk {

// One theme: the colour scheme and the few component settings the app fixes.
struct VkThemeData {
    VkColorScheme colorScheme;
    QColor primaryColor;
    QColor scaffoldBackground;
    // Outlined buttons draw text, icon and border in this; text buttons their text.
    QColor outlinedButtonColor;
    QColor textButtonColor;
    double componentRadius = 12;
    bool outlinedTextFields = true;
    VkAppGradients gradients;

    bool operator==(const VkThemeData &) const = default;
};

struct AppTheme {
    // Built once on first use and shared.
    [[nodiscard]] static const VkThemeData &light();
    [[nodiscard]] static const VkThemeData &dark();
    // The dark-blue variant of `base` for the first-run screens.
    [[nodiscard]] static VkThemeData demarrage(const VkThemeData &base);
};

} // namespace vesk
