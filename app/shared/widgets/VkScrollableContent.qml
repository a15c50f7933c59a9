import QtQuick
import QtQuick.Controls.Basic

// A vertical scroll view with padding around its content and a scrollbar whose thumb always
// shows. Content can be dragged with touch, mouse and pen, and scrolled with wheel or trackpad.
Flickable {
    id: root

    property real padding: 0
    default property alias content: holder.data

    contentWidth: width
    contentHeight: holder.height + 2 * padding
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick

    ScrollBar.vertical: ScrollBar {
        objectName: "vkScrollBar"
        policy: ScrollBar.AlwaysOn
    }

    Item {
        id: holder
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: childrenRect.height
    }
}
