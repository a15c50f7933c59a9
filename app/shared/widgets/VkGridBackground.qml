import QtQuick
import Vesk.Core

// Faint grid lines every `spacing` pixels from 0 (a whole number), each a pixel wide, within the
// item: one cell tiled from the top-left corner. Neither a canvas, which keeps images of its
// whole size for as long as it lives, nor an item per line, which the software renderer pays
// for on every frame drawn over it.
Image {
    id: root

    property real spacing: 22
    property color lineColor: VkTheme.withAlpha(VkTheme.palette.primary, 0.06)

    fillMode: Image.Tile
    horizontalAlignment: Image.AlignLeft
    verticalAlignment: Image.AlignTop
    smooth: false
    source: spacing >= 1 ? "image://vkgrid/" + Math.round(spacing) + "/" + String(lineColor).substring(1) : ""
}
