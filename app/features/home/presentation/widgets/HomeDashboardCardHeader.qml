import QtQuick
import Vesk.Core
import Vesk.Ui

// The header row of the skills and attempts cards, at least 48 high: the title, an optional
// trailing item and, when the card is collapsible, a chevron; a tap then toggles the card.
Item {
    id: root

    property string title
    property bool collapsible: false
    property bool expanded: true
    // Shown at the right of the title (the readiness header).
    default property alias trailing: trailingHolder.data

    signal toggle()

    implicitHeight: Math.max(48, titleText.implicitHeight, trailingHolder.height)

    Text {
        id: titleText
        objectName: root.objectName + "Title"
        anchors.left: parent.left
        anchors.right: trailingHolder.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.Bold
        color: VkTheme.palette.onSurface
        wrapMode: Text.WordWrap
    }

    Item {
        id: trailingHolder
        anchors.right: chevron.visible ? chevron.left : parent.right
        anchors.rightMargin: chevron.visible ? 4 : 0
        anchors.verticalCenter: parent.verticalCenter
        // A hidden trailing item takes no room from the title.
        readonly property Item shown: children.length > 0 && children[0].visible ? children[0] : null
        width: shown ? shown.width : 0
        height: shown ? shown.height : 0
    }

    VkIcon {
        id: chevron
        objectName: root.objectName + "Chevron"
        visible: root.collapsible
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon: root.expanded ? "expand_less" : "expand_more"
        size: 24
        color: VkTheme.palette.onSurfaceVariant
        Accessible.name: root.title
    }

    MouseArea {
        objectName: root.objectName + "Toggle"
        anchors.fill: parent
        enabled: root.collapsible
        cursorShape: root.collapsible ? Qt.PointingHandCursor : Qt.ArrowCursor
        Accessible.role: Accessible.Button
        Accessible.name: root.title
        onClicked: root.toggle()
    }
}
