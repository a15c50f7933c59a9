import QtQuick
import Vesk.Core
import Vesk.Ui

// Fills the space of a picture that could not be shown, with an icon in its middle.
Rectangle {
    id: root

    property string icon: "image"
    property real iconSize: 40
    property color iconColor: VkTheme.palette.onSurfaceVariant

    objectName: "vkImageError"
    color: VkTheme.palette.surfaceContainerHighest

    VkIcon {
        objectName: "vkImageFallbackIcon"
        anchors.centerIn: parent
        icon: root.icon
        size: root.iconSize
        color: root.iconColor
    }
}
