import QtQuick
import Vesk.Core

// One settings row, tappable as a whole: icon, title with an optional subtitle, and a value at
// its end.
Item {
    id: root

    property string icon
    property string title
    property string subtitle
    property string value
    property bool dividerAbove: false

    signal clicked()

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(64, row.implicitHeight + 24)
    Accessible.role: Accessible.Button
    Accessible.name: title

    Rectangle {
        anchors.fill: parent
        color: VkTheme.palette.onSurface
        opacity: tapArea.pressed ? 0.12 : (tapArea.containsMouse ? 0.06 : 0)
    }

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

        Text {
            objectName: root.objectName !== "" ? root.objectName + "Value" : "settingsTileValue"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width * 0.4)
            text: root.value
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: VkTheme.palette.onSurfaceVariant
            elide: Text.ElideRight
        }
    }

    MouseArea {
        id: tapArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
