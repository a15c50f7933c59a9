import QtQuick
import Vesk.Core
import Vesk.Ui

// A small rounded label: the status of a session, a level, the state of a block.
Rectangle {
    id: root

    property string label
    property color backgroundColor: VkTheme.palette.surfaceContainerHighest
    property color textColor: VkTheme.palette.onSurface

    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 4
    width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
    height: text.height + 4
    radius: 8
    color: root.backgroundColor

    Text {
        id: text
        x: 8
        y: 2
        width: root.width - 16
        text: root.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: root.textColor
    }
}
