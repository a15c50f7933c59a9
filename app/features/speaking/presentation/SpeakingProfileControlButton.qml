import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// One round call control of the learner's tile: a filled circle with a 20 icon. Without an
// action it is disabled: its icon drops to 38 % and its circle to 50 % opacity.
Item {
    id: root

    property string icon
    property string tooltip
    // A function, or null (disabled).
    property var action: null
    property color foregroundColor: VkTheme.palette.onPrimary
    property color backgroundColor: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.2)

    readonly property bool active: typeof action === "function"

    implicitWidth: 40
    implicitHeight: 40

    Accessible.role: Accessible.Button
    Accessible.name: root.tooltip
    Accessible.onPressAction: tap.clicked(null)

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.backgroundColor
        opacity: root.active ? 1 : 0.5
    }
    VkIcon {
        anchors.centerIn: parent
        icon: root.icon
        size: 20
        color: root.foregroundColor
        opacity: root.active ? 1 : 0.38
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        enabled: root.active
        hoverEnabled: true
        cursorShape: root.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.action.call(null)
    }
    ToolTip.visible: root.tooltip !== "" && tap.containsMouse
    ToolTip.text: root.tooltip
    ToolTip.delay: 500
}
