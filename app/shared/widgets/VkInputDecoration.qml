import QtQuick
import Vesk.Core

// How a form field draws its box. A field takes the decoration of the nearest item above it that
// offers one in a `vkInputDecoration` property (a form's own style, such as the sign-in forms'),
// else these defaults. Errors and disabled fields keep the field's own colours.
QtObject {
    property real radius: 12
    property color fillColor: VkTheme.palette.surfaceContainerLowest
    property color enabledBorderColor: VkTheme.palette.outline
    property real enabledBorderWidth: 1
    property color focusedBorderColor: VkTheme.palette.primary
    property real focusedBorderWidth: 2
}
