import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core

// One entry of a VkMenuPopup: its label on the menu's surface, the entry under the pointer or
// the keys tinted with the primary colour (opaque, so the label reads on it in either theme).
ItemDelegate {
    id: entry

    property string label
    property int fontPixelSize: 14
    property bool wraps: false

    width: ListView.view ? ListView.view.width : implicitWidth

    contentItem: Text {
        objectName: "vkMenuEntryText"
        text: entry.label
        textFormat: Text.PlainText
        font.pixelSize: entry.fontPixelSize
        color: VkTheme.palette.onSurface
        wrapMode: entry.wraps ? Text.Wrap : Text.NoWrap
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        color: entry.highlighted ? VkTheme.blend(VkTheme.palette.primary, 0.12, VkTheme.palette.surfaceContainer)
                                 : VkTheme.palette.surfaceContainer
    }
}
