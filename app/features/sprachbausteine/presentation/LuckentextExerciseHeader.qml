import QtQuick
import Vesk.Core

// The Teil's instruction above its letter; nothing for an empty one.
Item {
    id: root

    property string instruction

    visible: instruction !== ""
    implicitHeight: visible ? label.implicitHeight + 16 : 0
    height: implicitHeight

    Text {
        id: label
        objectName: "luckentextInstruction"
        width: root.width
        text: root.instruction
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 16
        color: VkTheme.palette.onSurface
    }
}
