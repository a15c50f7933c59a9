import QtQuick
import Vesk.Core

// Static blocks where the dashboard will stand, shown until the first answer (no shimmer).
Item {
    id: root
    objectName: "homeDashboardSkeleton"

    property bool desktop: false

    component Bar: Rectangle {
        radius: 16
        color: VkTheme.palette.surfaceContainer
    }
    component Block: Rectangle {
        radius: 16
        color: VkTheme.palette.surfaceContainer
        border.width: 1
        border.color: VkTheme.palette.outlineVariant
    }

    height: column.height

    Column {
        id: column
        width: Math.min(root.width, 1200)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16

        Column {
            width: parent.width
            spacing: 10

            Bar { width: 72; height: 16 }
            Bar { width: parent.width; height: 36 }
            Bar { width: 140; height: 20 }
        }

        Row {
            visible: root.desktop
            width: parent.width
            spacing: 16

            Block { width: (parent.width - 16) * 155 / 255; height: 220 }
            Block { width: (parent.width - 16) * 100 / 255; height: 220 }
        }
        Row {
            visible: root.desktop
            width: parent.width
            spacing: 16

            Block { width: (parent.width - 16) * 140 / 240; height: 200 }
            Block { width: (parent.width - 16) * 100 / 240; height: 200 }
        }

        Repeater {
            model: root.desktop ? [] : [180, 160, 72, 72]
            Block {
                required property int modelData
                width: parent ? parent.width : 0
                height: modelData
            }
        }
    }
}
