import QtQuick
import Vesk.Core
import Vesk.Ui

// A notice above the call: an icon and one text on a coloured band.
Rectangle {
    id: root

    property string icon
    property string text
    property color background: VkTheme.palette.secondaryContainer
    property color foreground: VkTheme.palette.onSecondaryContainer

    implicitHeight: label.implicitHeight + 20
    height: visible ? implicitHeight : 0
    radius: 12
    color: background

    VkIcon {
        id: glyph
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        icon: root.icon
        size: 20
        color: root.foreground
    }
    Text {
        id: label
        objectName: root.objectName + "Text"
        x: glyph.x + glyph.width + 10
        width: parent.width - x - 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: root.foreground
        wrapMode: Text.Wrap
    }
}
