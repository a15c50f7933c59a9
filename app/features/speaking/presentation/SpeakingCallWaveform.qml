pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui

// 24 bars standing on the bottom line: flat and grey while inactive, a still pattern in the
// secondary colour while active; every change animates over 150 ms.
Item {
    id: root

    property bool active: false

    implicitHeight: 28

    Repeater {
        model: 24
        Rectangle {
            required property int index
            objectName: "speakingWaveBar" + index
            readonly property real share: (root.width - 2 * 23) / 24
            x: index * (share + 2)
            y: root.height - height
            width: Math.max(0, share)
            height: root.active ? 10 + 4 * (index % 5) : 8
            radius: Math.min(8, width / 2)
            color: root.active ? VkTheme.palette.secondary : VkTheme.palette.outline
            opacity: root.active ? 0.45 + 0.1 * (index % 4) : 1
            Behavior on height { NumberAnimation { duration: 150 } }
            Behavior on color { ColorAnimation { duration: 150 } }
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
    }
}
