import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core

// A text button: at least 44 high, a semi-bold label, at most 400 wide unless given a width.
Item {
    id: root

    property string label
    property color foregroundColor: VkTheme.palette.primary

    signal clicked()

    implicitWidth: Math.min(button.implicitWidth, 400)
    implicitHeight: Math.max(44, button.implicitHeight)

    Button {
        id: button
        objectName: "vkTertiaryButtonControl"
        anchors.fill: parent
        leftPadding: 12
        rightPadding: 12
        text: root.label
        Accessible.name: root.label
        onClicked: root.clicked()

        background: Rectangle {
            radius: 12
            color: root.foregroundColor
            opacity: button.pressed ? 0.12 : (button.hovered && button.enabled ? 0.08 : 0)
        }

        contentItem: Text {
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: root.enabled ? root.foregroundColor : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.38)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
}
