import QtQuick
import Vesk.Core

// A 3-high line under the app bar: the share of the block time that is left.
Rectangle {
    id: root

    property real fraction: 0
    property bool low: false

    implicitHeight: 3
    color: VkTheme.palette.surfaceContainerHighest

    Rectangle {
        objectName: "examTimeLineBar"
        width: parent.width * Math.max(0, Math.min(1, root.fraction))
        height: parent.height
        color: root.low ? VkTheme.palette.error : VkTheme.palette.primary
    }
}
