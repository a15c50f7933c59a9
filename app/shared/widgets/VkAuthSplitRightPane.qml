import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The form side of the wide sign-in layouts: the content, at most 520 wide, centred in the
// pane's height less 48 above and below, so a short form sits in the middle and a long one
// scrolls. It is centred for the height it has once laid out (again after the pane changes
// size); lines that come and go later inside it, such as a field's error, make it grow
// downwards instead of moving every field under the pointer.
Rectangle {
    id: root

    default property alias content: slot.data
    // Where the content goes; a layout that moves its content here reads it.
    readonly property alias slot: slot
    readonly property real sideMargin: VkLayout.isMobile(Window.width) ? 16 : 24
    // The content height the place of the content is worked out from.
    property real centredHeight: 0

    function recentre() {
        centredHeight = slot.height;
        settling.restart();
    }

    color: VkTheme.palette.surface
    onWidthChanged: recentre()
    onHeightChanged: recentre()
    Component.onCompleted: recentre()

    // The content settles within a moment of being placed or resized (texts wrap, parts appear);
    // until then it is centred as it grows.
    Timer {
        id: settling
        interval: 250
    }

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
            height: Math.max(slot.y + slot.height, flick.height - 96, 0)

            Item {
                id: slot
                x: (parent.width - width) / 2
                y: Math.max(0, (flick.height - 96 - root.centredHeight) / 2)
                width: Math.min(parent.width, 520)
                height: childrenRect.height
                onHeightChanged: {
                    if (settling.running)
                        root.centredHeight = height;
                }
            }
        }
    }
}
