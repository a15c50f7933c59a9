import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core

// One settings row ending in a switch; only the switch reacts to taps. The switch shows `value`:
// after a tap it follows what the owner made of the change, not the tap itself.
Item {
    id: root

    property string icon
    property string title
    property string subtitle
    property bool value
    property bool dividerAbove: false

    signal toggled(bool checked)

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(64, row.implicitHeight + 24)

    Rectangle {
        visible: root.dividerAbove
        width: parent.width
        height: 1
        color: VkTheme.palette.outlineVariant
    }

    SettingsTileRow {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        icon: root.icon
        title: root.title
        subtitle: root.subtitle
        namePrefix: root.objectName !== "" ? root.objectName : "settingsTile"

        Switch {
            id: control
            objectName: root.objectName !== "" ? root.objectName + "Switch" : "settingsTileSwitch"
            anchors.verticalCenter: parent.verticalCenter
            checked: root.value
            Accessible.name: root.title
            onToggled: {
                const chosen = control.checked;
                control.checked = Qt.binding(() => root.value);
                root.toggled(chosen);
            }

            indicator: Rectangle {
                implicitWidth: 52
                implicitHeight: 32
                x: control.leftPadding
                y: parent.height / 2 - height / 2
                radius: height / 2
                color: control.checked ? VkTheme.palette.primary : VkTheme.palette.surfaceContainerHighest
                border.width: control.checked ? 0 : 2
                border.color: VkTheme.palette.outline

                Rectangle {
                    width: control.checked ? 24 : 16
                    height: width
                    radius: width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    x: control.checked ? parent.width - width - 4 : 8
                    color: control.checked ? VkTheme.palette.onPrimary : VkTheme.palette.outline
                    Behavior on x { NumberAnimation { duration: 120 } }
                }
            }
        }
    }
}
