import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The filled main action. Without an explicit width it takes 90 % of the window on phones and
// tablets and 20 % on desktops, at most 400; `compact` takes the natural width instead. While
// `isLoading` a spinner replaces the label and taps are ignored; `enabled: false` stands for
// a button without action.
Item {
    id: root

    property string label
    property bool isLoading: false
    property bool compact: false
    property color backgroundColor: VkTheme.palette.primary
    property color foregroundColor: VkTheme.palette.onPrimary
    property string leadingIcon
    property string trailingIcon

    signal clicked()

    implicitWidth: compact ? button.implicitWidth : VkLayout.primaryButtonWidth(Window.width)
    implicitHeight: Math.max(48, button.implicitHeight)

    Button {
        id: button
        objectName: "vkPrimaryButtonControl"
        anchors.fill: parent
        enabled: !root.isLoading
        leftPadding: 24
        rightPadding: 24
        topPadding: 12
        bottomPadding: 12
        text: root.label
        Accessible.name: root.label
        onClicked: root.clicked()

        readonly property bool looksEnabled: root.enabled
        readonly property color contentColor: looksEnabled ? root.foregroundColor
                                                           : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.38)

        background: Rectangle {
            radius: 16
            color: button.looksEnabled ? root.backgroundColor : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.12)

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: root.foregroundColor
                opacity: button.pressed ? 0.12 : (button.hovered && button.enabled ? 0.08 : 0)
            }
        }

        contentItem: Item {
            // From the label's natural width, so that the elided width does not feed back.
            implicitWidth: primaryLabel.implicitWidth + (root.leadingIcon !== "" ? 28 : 0)
                           + (root.trailingIcon !== "" ? 28 : 0)
            implicitHeight: Math.max(24, row.implicitHeight)
        }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            visible: !root.isLoading

            VkIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.leadingIcon !== ""
                icon: root.leadingIcon
                color: button.contentColor
            }
            Text {
                id: primaryLabel
                objectName: "vkPrimaryButtonLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: button.contentColor
                elide: Text.ElideRight
                width: Math.min(implicitWidth, Math.max(0, button.availableWidth
                                - (root.leadingIcon !== "" ? 28 : 0) - (root.trailingIcon !== "" ? 28 : 0)))
            }
            VkIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.trailingIcon !== ""
                icon: root.trailingIcon
                color: button.contentColor
            }
        }

        VkSpinner {
            objectName: "vkPrimaryButtonSpinner"
            anchors.centerIn: parent
            width: 24
            height: 24
            strokeWidth: 2
            color: root.foregroundColor
            visible: root.isLoading
        }
    }
}
