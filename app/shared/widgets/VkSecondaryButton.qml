import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The outlined second action. Without an explicit width it takes 70 % of the window on phones
// and tablets and 20 % on desktops, at most 400; `compact` takes the natural width.
Item {
    id: root

    property string label
    property bool compact: false
    property color backgroundColor: "transparent"
    property color foregroundColor: VkTheme.palette.primary
    property color borderColor: VkTheme.palette.primary
    property string leadingIcon

    signal clicked()

    implicitWidth: compact ? button.implicitWidth : VkLayout.secondaryButtonWidth(Window.width)
    implicitHeight: Math.max(48, button.implicitHeight)

    Button {
        id: button
        objectName: "vkSecondaryButtonControl"
        anchors.fill: parent
        leftPadding: 24
        rightPadding: 24
        topPadding: 12
        bottomPadding: 12
        text: root.label
        Accessible.name: root.label
        onClicked: root.clicked()

        readonly property color contentColor: root.enabled ? root.foregroundColor
                                                           : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.38)

        background: Rectangle {
            radius: 16
            color: root.backgroundColor
            border.width: 1
            border.color: root.enabled ? root.borderColor : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.12)

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: root.foregroundColor
                opacity: button.pressed ? 0.12 : (button.hovered && button.enabled ? 0.08 : 0)
            }
        }

        // The label's natural width on one line, measured apart: a wrapping text's own implicit
        // width changes as its width is set from it, which Qt reports as a binding loop.
        TextMetrics {
            id: labelMetrics
            font: secondaryLabel.font
            text: root.label
        }

        contentItem: Item {
            implicitWidth: Math.ceil(labelMetrics.advanceWidth) + (root.leadingIcon !== "" ? 28 : 0)
            implicitHeight: Math.max(24, row.implicitHeight)
        }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8

            VkIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.leadingIcon !== ""
                icon: root.leadingIcon
                color: button.contentColor
            }
            Text {
                id: secondaryLabel
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: button.contentColor
                // A label longer than the button takes a second line rather than losing its end.
                wrapMode: Text.Wrap
                maximumLineCount: 2
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                width: Math.min(Math.ceil(labelMetrics.advanceWidth), Math.max(0, button.availableWidth
                                - (root.leadingIcon !== "" ? 28 : 0)))
            }
        }
    }
}
