import QtQuick
import Vesk.Ui

// Header, form and actions, one under the other (16 apart), fading in and sliding up one after
// another over 520 ms. Under the desktop's reduced-motion setting they stand in place at once.
Item {
    id: root

    property alias header: headerGroup.data
    property alias body: bodyGroup.data
    property alias actions: actionsGroup.data
    // 0 to 1 over the run; each group takes its part of it.
    property real progress: 0
    property bool reduceMotion: AuthMotion.reduced

    readonly property real headerShown: partOf(0.0, 0.42)
    readonly property real bodyShown: partOf(0.20, 0.68)
    readonly property real actionsShown: partOf(0.35, 1.0)

    // The eased (cubic ease-out) share of [start, end] that the run has covered.
    function partOf(start, end) {
        const t = Math.max(0, Math.min(1, (progress - start) / (end - start)));
        return 1 - Math.pow(1 - t, 3);
    }

    implicitHeight: column.implicitHeight
    height: implicitHeight

    NumberAnimation {
        id: run
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 520
    }

    // Starts after the first frame has been drawn.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            if (root.reduceMotion)
                root.progress = 1;
            else
                run.start();
        }
    }

    Column {
        id: column
        width: root.width
        spacing: 16

        Item {
            id: headerGroup
            objectName: "authFormEntranceHeader"
            width: parent.width
            height: childrenRect.height
            opacity: root.headerShown
            transform: Translate { y: (1 - root.headerShown) * 0.05 * headerGroup.height }
        }
        Item {
            id: bodyGroup
            objectName: "authFormEntranceBody"
            width: parent.width
            height: childrenRect.height
            opacity: root.bodyShown
            transform: Translate { y: (1 - root.bodyShown) * 0.04 * bodyGroup.height }
        }
        Item {
            id: actionsGroup
            objectName: "authFormEntranceActions"
            width: parent.width
            height: childrenRect.height
            opacity: root.actionsShown
            transform: Translate { y: (1 - root.actionsShown) * 0.04 * actionsGroup.height }
        }
    }
}
