import QtQuick
import Vesk.Core

// The week's progress as a ring: the known arc from the top, the learning arc right after it,
// over a full track; in the centre the known count over "/ total". Both grow from nothing over
// 900 ms when the ring is first shown, then it rests.
Item {
    id: ring

    property int known: 0
    property int learning: 0
    property int total: 0
    property color knownColor: VkTheme.palette.primary
    property color learningColor: VkTheme.withAlpha(VkTheme.palette.primary, 0.55)
    property color trackColor: VkTheme.withAlpha(VkTheme.palette.primary, 0.18)
    property color labelColor: VkTheme.palette.onSurface

    // 0 to 1 while the ring appears.
    property real progress: 0
    readonly property real divisor: Math.max(total, 1)
    readonly property real knownFraction: known / divisor * progress
    readonly property real learningFraction: learning / divisor * progress

    width: 112
    height: 112

    NumberAnimation {
        target: ring
        property: "progress"
        running: true
        from: 0
        to: 1
        duration: 900
        easing.type: Easing.OutCubic
    }

    Canvas {
        id: painter
        objectName: "vocabRingPainter"
        anchors.fill: parent

        readonly property var paintedWith: [ring.knownFraction, ring.learningFraction, ring.knownColor,
                                            ring.learningColor, ring.trackColor]
        onPaintedWithChanged: requestPaint()

        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const centre = width / 2;
            const radius = centre - 6 - 6;
            const top = -Math.PI / 2;
            ctx.lineWidth = 12;
            ctx.lineCap = "round";
            function arc(colour, from, sweep) {
                ctx.strokeStyle = colour;
                ctx.beginPath();
                ctx.arc(centre, centre, radius, from, from + sweep, false);
                ctx.stroke();
            }
            arc(ring.trackColor, 0, 2 * Math.PI);
            const knownSweep = ring.knownFraction * 2 * Math.PI;
            if (ring.learningFraction > 0)
                arc(ring.learningColor, top + knownSweep, ring.learningFraction * 2 * Math.PI);
            if (ring.knownFraction > 0)
                arc(ring.knownColor, top, knownSweep);
        }
    }

    Column {
        anchors.centerIn: parent

        Text {
            objectName: "vocabRingKnown"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Math.round(ring.known * ring.progress)
            textFormat: Text.PlainText
            font.pixelSize: 28
            font.weight: Font.Black
            lineHeight: 1.0
            color: ring.labelColor
        }
        Text {
            objectName: "vocabRingTotal"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "/ " + ring.total
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: VkTheme.withAlpha(ring.labelColor, 0.75)
        }
    }
}
