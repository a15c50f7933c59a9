import QtQuick
import Vesk.Core
import Vesk.Ui

// The sign-in forms' field style: fields inside take this decoration instead of the app's
// default (a faint on-surface fill and outline, the secondary colour when focused).
Item {
    readonly property VkInputDecoration vkInputDecoration: VkInputDecoration {
        radius: 12
        fillColor: VkTheme.withAlpha(VkTheme.palette.onSurface, 0.04)
        enabledBorderColor: VkTheme.withAlpha(VkTheme.palette.onSurface, 0.14)
        enabledBorderWidth: 1
        focusedBorderColor: VkTheme.palette.secondary
        focusedBorderWidth: 2
    }
}
