import QtQuick
import Vesk.Core
import Vesk.Ui

// The card of every exam-day screen: a low surface with a thin border, its content inset by 16.
// With `tapAction` the whole card answers taps; `fill` says that it stands in a grid cell whose
// height it is given rather than its content's (a card may then place its foot at the bottom).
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
        // The card's own height less the inset, also outside a cell (where that is its content's
        // height): a height read from the children loops while a child follows the card's foot.
        height: Math.max(0, root.height - 32)
    }
}
