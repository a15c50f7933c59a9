import QtQuick
import Vesk.Core

// A card of the reading panes (the shape of readingMatchCardShape): rounded corners of 16, a
// primary border 2.5 wide, a primary-container fill at 38 % and a raised shadow while selected,
// an outline-variant border 1 wide otherwise. A tappable card reports taps; in review none is.
Item {
    id: root

    property bool selected: false
    property bool tappable: false
    property real padding: 14
    default property alias content: body.data

    signal tapped()

    implicitHeight: body.implicitHeight + 2 * padding

    Rectangle {
        // Elevation 2 of a selected card.
        visible: root.selected
        x: 0
        y: 2
        width: parent.width
        height: parent.height
        radius: 16
        color: VkTheme.withAlpha(VkTheme.palette.shadow, 0.2)
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: root.selected
            ? VkTheme.blend(VkTheme.palette.primaryContainer, 0.38, VkTheme.palette.surfaceContainerLow)
            : VkTheme.palette.surfaceContainerLow
        border.width: root.selected ? 2.5 : 1
        border.color: root.selected ? VkTheme.palette.primary : VkTheme.palette.outlineVariant
    }

    // The card's buttons (expand) lie inside its tap area and take their own taps; they work
    // when the card takes none, so the area stays enabled and only stops accepting clicks.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: root.tappable ? Qt.LeftButton : Qt.NoButton
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.tapped()

        Column {
            id: body
            x: root.padding
            y: root.padding
            width: root.width - 2 * root.padding
            spacing: 4
        }
    }
}
