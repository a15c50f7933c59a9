import QtQuick
import Vesk.Core
import Vesk.Ui

// A vertical list that can always be pulled down, even when its content is short: drawn further
// than `pullThreshold` and let go, it asks for a reload. Its mark shows above the content while
// it is drawn down or while `refreshing`.
Item {
    id: root

    property bool refreshing: false
    property real pullThreshold: 72
    default property alias content: column.data
    readonly property alias contentHeight: scroll.contentHeight
    readonly property alias contentY: scroll.contentY

    signal refreshRequested()

    VkSpinner {
        objectName: root.objectName + "Indicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        z: 1
        width: 24
        height: 24
        strokeWidth: 2.5
        visible: root.refreshing || scroll.contentY < -8
        color: VkTheme.palette.primary
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height + 1, column.height)
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        property bool armed: false
        onContentYChanged: {
            if (dragging && contentY <= -root.pullThreshold)
                armed = true;
        }
        onDraggingChanged: {
            if (!dragging && armed) {
                armed = false;
                root.refreshRequested();
            }
        }

        Column {
            id: column
            width: scroll.width
        }
    }
}
