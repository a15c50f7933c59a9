import QtQuick
import Vesk.Core
import Vesk.Ui

// The frame shared by module cards and tiles: radius 16, a 2-pixel primary border and a
// raised shadow when selected, else a faint outline; the whole frame is one tap target.
// Content goes inside; `backdropColor` is what lies behind the card (for the rounded corners).
Item {
    id: root

    property bool selected: false
    property color backdropColor: VkTheme.palette.scaffoldBackground
    default property alias content: body.data

    signal tapped()

    readonly property real radius: 16

    Rectangle {
        objectName: "vkModuleCardShadow"
        anchors.fill: parent
        anchors.topMargin: root.selected ? 4 : 0
        anchors.bottomMargin: root.selected ? -4 : 0
        radius: root.radius
        color: VkTheme.withAlpha(VkTheme.palette.shadow, root.selected ? 0.14 : 0)
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: VkTheme.palette.surface
    }

    Item {
        id: body
        anchors.fill: parent
        clip: true
    }

    VkRoundedCornerMask {
        anchors.fill: parent
        radius: root.radius
        color: root.backdropColor
    }

    Rectangle {
        objectName: "vkModuleCardBorder"
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? VkTheme.palette.primary : VkTheme.withAlpha(VkTheme.palette.outlineVariant, 0.55)
        Behavior on border.color { ColorAnimation { duration: 200 } }
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: VkTheme.palette.onSurface
        opacity: tapArea.pressed ? 0.08 : (tapArea.containsMouse ? 0.04 : 0)
    }

    MouseArea {
        id: tapArea
        objectName: "vkModuleCardTapArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
