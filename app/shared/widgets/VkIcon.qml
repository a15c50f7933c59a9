import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// An icon of the app's icon font, named as in Material Icons ("visibility_off"). With
// `interactive` and a `tapAction` function it gets a margin of a fifth of its size and a
// round tap highlight; a non-empty `tooltip` shows on hover.
Item {
    id: root

    property string icon
    property real size: 20
    property color color: VkTheme.palette.onSurface
    // A function called on tap, or null.
    property var tapAction: null
    property string tooltip
    property bool interactive: false

    readonly property bool tappable: interactive && typeof tapAction === "function"

    implicitWidth: tappable ? size * 1.4 : size
    implicitHeight: implicitWidth

    Rectangle {
        anchors.centerIn: parent
        width: root.size * 1.4
        height: width
        radius: width / 2
        visible: root.tappable && (tapArea.pressed || tapArea.containsMouse)
        color: VkTheme.withAlpha(root.color, tapArea.pressed ? 0.16 : 0.08)
    }

    Text {
        objectName: "vkIconGlyph"
        anchors.centerIn: parent
        text: VkIcons.glyph(root.icon)
        textFormat: Text.PlainText
        font.family: VkIcons.fontFamily
        font.pixelSize: root.size
        color: root.color
    }

    MouseArea {
        id: tapArea
        anchors.fill: parent
        enabled: root.tappable
        hoverEnabled: root.tappable
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.tapAction.call(null)
    }

    HoverHandler {
        id: hover
        enabled: root.tooltip !== ""
    }

    ToolTip.visible: root.tooltip !== "" && hover.hovered
    ToolTip.text: root.tooltip
    ToolTip.delay: 500
}
