import QtQuick
import Vesk

// A RouterView with a shell frame of its own: a sidebar beside the branch content.

RouterView {
    anchors.fill: parent
    shellFrame: Component {
        Item {
            property RouterShell shell
            property Item content
            objectName: "testShellFrame"
            Rectangle {
                id: sidebar
                objectName: "testSidebar"
                width: 120
                height: parent.height
                color: "#1B2A5C"
            }
            Item {
                id: area
                objectName: "testContentArea"
                anchors { left: sidebar.right; right: parent.right; top: parent.top; bottom: parent.bottom }
            }
            Component.onCompleted: content.parent = area
        }
    }
}
