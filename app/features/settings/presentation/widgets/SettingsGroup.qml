import QtQuick
import Vesk.Core

// A rounded, outlined box of settings tiles, one under the other; the tiles draw the thin divider
// between neighbours (`dividerAbove`).
Rectangle {
    id: root

    default property alias tiles: column.data

    implicitHeight: column.implicitHeight + 2 * border.width
    radius: 16
    color: VkTheme.palette.surfaceContainerLowest
    border.width: 1
    border.color: VkTheme.palette.outlineVariant
    clip: true

    Column {
        id: column
        x: root.border.width
        y: root.border.width
        width: root.width - 2 * root.border.width
    }
}
