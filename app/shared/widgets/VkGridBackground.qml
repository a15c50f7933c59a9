import QtQuick
import Vesk.Core

// Faint grid lines every `spacing` pixels, from 0 up to and including each edge.
Canvas {
    id: root

    property real spacing: 22
    property color lineColor: VkTheme.withAlpha(VkTheme.palette.primary, 0.06)

    // The positions of the lines across `extent`.
    function lines(extent) {
        const found = [];
        for (let at = 0; at <= extent; at += spacing)
            found.push(at);
        return found;
    }

    onLineColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const context = getContext("2d");
        context.reset();
        context.strokeStyle = lineColor;
        context.lineWidth = 1;
        context.beginPath();
        for (const x of lines(width)) {
            context.moveTo(x + 0.5, 0);
            context.lineTo(x + 0.5, height);
        }
        for (const y of lines(height)) {
            context.moveTo(0, y + 0.5);
            context.lineTo(width, y + 0.5);
        }
        context.stroke();
    }
}
