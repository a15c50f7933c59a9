import QtQuick
import QtQuick.Shapes
import Vesk.Core

// The short count before an exercise starts: the number inside a ring filled count / 3.
Item {
    id: root

    property int count: 0

    readonly property real share: Math.max(0, Math.min(1, count / 3))

    implicitWidth: 160
    implicitHeight: 160

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: VkTheme.palette.surfaceContainerHighest
            strokeWidth: 6
            fillColor: "transparent"
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (Math.min(root.width, root.height) - 6) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Shape {
        objectName: "vkCountdownRing"
        anchors.fill: parent
        visible: root.share > 0

        ShapePath {
            strokeColor: VkTheme.palette.primary
            strokeWidth: 6
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (Math.min(root.width, root.height) - 6) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 360 * root.share
            }
        }
    }

    Text {
        objectName: "vkCountdownText"
        anchors.centerIn: parent
        text: root.count
        textFormat: Text.PlainText
        font.pixelSize: 64
        font.weight: Font.Bold
        color: VkTheme.palette.primary
    }
}
