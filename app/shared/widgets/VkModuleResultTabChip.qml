import QtQuick
import Vesk.Core
import Vesk.Ui

// One tab of the module result view's tab bar: opaque with a bold primary label when chosen,
// transparent with a muted label otherwise.
Rectangle {
    id: root

    property string label
    property bool selected: false

    signal tapped()

    radius: height / 2
    color: selected ? VkTheme.palette.surface : "transparent"

    Text {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 14
        font.weight: root.selected ? Font.Bold : Font.Medium
        color: root.selected ? VkTheme.palette.primary : VkTheme.palette.onSurfaceVariant
        elide: Text.ElideRight
    }
    TapHandler {
        onTapped: root.tapped()
    }
    Accessible.role: Accessible.PageTab
    Accessible.name: root.label
}
