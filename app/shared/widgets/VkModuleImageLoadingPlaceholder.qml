import QtQuick
import Vesk.Core
import Vesk.Ui

// Fills its space while a picture loads: the highest surface container with a small spinner.
Rectangle {
    objectName: "vkImageLoading"
    color: VkTheme.palette.surfaceContainerHighest

    VkSpinner {
        anchors.centerIn: parent
        width: 20
        height: 20
        strokeWidth: 2
        color: VkTheme.palette.onSurfaceVariant
    }
}
