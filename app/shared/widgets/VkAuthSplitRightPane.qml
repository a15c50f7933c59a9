import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The form side of the wide sign-in layouts: the content, at most 520 wide, centred in the
// pane's height less 48 above and below, so a short form sits in the middle and a long one
// scrolls.
Rectangle {
    id: root

    default property alias content: slot.data
    // Where the content goes; a layout that moves its content here reads it.
    readonly property alias slot: slot
    readonly property real sideMargin: VkLayout.isMobile(Window.width) ? 16 : 24

    color: VkTheme.palette.surface

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: box.height + 96
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: box
            y: 48
            x: root.sideMargin
            width: flick.width - 2 * root.sideMargin
            height: Math.max(slot.height, flick.height - 96, 0)

            Item {
                id: slot
                width: Math.min(parent.width, 520)
                height: childrenRect.height
                anchors.centerIn: parent
            }
        }
    }
}
