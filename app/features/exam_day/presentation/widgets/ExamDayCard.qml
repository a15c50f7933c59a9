import QtQuick
import Vesk.Core
import Vesk.Ui

// The card of every exam-day screen: a low surface with a thin border, its content inset by 16.
// With `tapAction` the whole card answers taps; with `fill` it takes the space it is given
// (a grid cell) instead of its content's height.
Rectangle {
    id: root

    default property alias content: inner.data
    property var tapAction: null
    property bool fill: false

    implicitHeight: inner.childrenRect.height + 32
    radius: 16
    color: tap.pressed ? Qt.darker(VkTheme.palette.surfaceContainerLow, 1.04) : VkTheme.palette.surfaceContainerLow
    border.width: 1
    border.color: Qt.rgba(VkTheme.palette.outlineVariant.r, VkTheme.palette.outlineVariant.g,
                          VkTheme.palette.outlineVariant.b, 0.55)

    MouseArea {
        id: tap
        anchors.fill: parent
        enabled: root.tapAction !== null
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.tapAction.call(null)
    }

    Item {
        id: inner
        x: 16
        y: 16
        width: root.width - 32
        height: root.fill ? root.height - 32 : childrenRect.height
    }
}
