import QtQuick
import Vesk.Core
import Vesk.Ui

// The shared row of the settings tiles: icon, title with the subtitle under it (only when there
// is one), then the tile's own end (its children).
Item {
    id: root

    property string icon
    property string title
    property string subtitle
    // Names the title and subtitle texts <namePrefix>Title and <namePrefix>Subtitle.
    property string namePrefix: "settingsTile"
    default property alias end: endSlot.data

    implicitHeight: Math.max(iconItem.implicitHeight, texts.implicitHeight, endSlot.implicitHeight)

    VkIcon {
        id: iconItem
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        icon: root.icon
        size: 24
        color: VkTheme.palette.onSurfaceVariant
    }

    Column {
        id: texts
        anchors.left: iconItem.right
        anchors.leftMargin: 16
        anchors.right: endSlot.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: root.namePrefix + "Title"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.weight: Font.Medium
            color: VkTheme.palette.onSurface
            wrapMode: Text.Wrap
        }
        Text {
            objectName: root.namePrefix + "Subtitle"
            width: parent.width
            visible: root.subtitle !== ""
            text: root.subtitle
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: VkTheme.palette.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }

    Row {
        id: endSlot
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}
