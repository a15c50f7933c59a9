pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Onboarding

// The first-run intro's ground, from the bottom: the surface colour, a faint grid every 28
// pixels, a glow that breathes in and out once (5.6 s each way) and a fixed grain, then the page.
// The breath waits while the window is inactive; after it nothing on the ground moves, so an
// intro left open costs no frames. Under reduced motion the glow stays still.
Rectangle {
    id: root

    default property alias content: contentLayer.data
    property bool reduceMotion: AuthMotion.reduced
    // The breathing controller's value, 0 to 1.
    property real breathe: 0
    readonly property real glowLevel: AppPurposeVisuals.easeInOut(breathe)
    readonly property bool windowActive: Window.active
    property bool started: false

    function sync() {
        if (!started || reduceMotion)
            return;
        if (!windowActive) {
            if (breathing.running && !breathing.paused)
                breathing.pause();
        } else if (breathing.paused) {
            breathing.resume();
        } else if (!breathing.running && breathe === 0) {
            breathing.start();
        }
    }
    onWindowActiveChanged: sync()

    color: VkTheme.demarrage.surface

    SequentialAnimation {
        id: breathing
        NumberAnimation { target: root; property: "breathe"; from: 0; to: 1; duration: 5600 }
        NumberAnimation { target: root; property: "breathe"; from: 1; to: 0; duration: 5600 }
    }

    // Starts after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            root.started = true;
            root.sync();
        }
    }

    VkGridBackground {
        objectName: "appPurposeGrid"
        anchors.fill: parent
        spacing: 28
        lineColor: VkTheme.withAlpha(VkTheme.demarrage.onSurface, 0.05)
    }

    Canvas {
        id: glow
        objectName: "appPurposeGlow"
        // A smooth gradient: painted at a quarter of the size and scaled up, so that its images
        // stay small and each breath's paint is cheap.
        readonly property int factor: 4
        width: Math.ceil(parent.width / factor)
        height: Math.ceil(parent.height / factor)
        transformOrigin: Item.TopLeft
        scale: factor
        smooth: true
        property color tint: VkTheme.demarrage.secondary
        property real level: root.glowLevel
        onTintChanged: requestPaint()
        onLevelChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const context = getContext("2d");
            context.reset();
            const radius = (0.82 + 0.12 * level) * Math.min(width, height);
            if (!(radius > 0))
                return;
            const cx = width / 2;
            const cy = height / 2 - 0.04 * height;
            const gradient = context.createRadialGradient(cx, cy, 0, cx, cy, radius);
            gradient.addColorStop(0, VkTheme.withAlpha(tint, 0.18 + 0.12 * level));
            gradient.addColorStop(1, VkTheme.withAlpha(tint, 0));
            context.fillStyle = gradient;
            context.fillRect(0, 0, width, height);
        }
    }

    // 80 to 220 dots, each an item of its own: a canvas would keep an image of the whole window
    // for them. A dot 1.2 px across covers 1.13 square pixels: it is the pixel it falls in, with
    // as much of the colour as the dot would spread over its pixels.
    Item {
        id: grain
        objectName: "appPurposeGrain"
        anchors.fill: parent
        enabled: false
        property color dotColor: VkTheme.withAlpha(VkTheme.demarrage.onSurface, 0.08 * Math.PI * 0.36)
        // The same dots for a size: a generator seeded alike each time.
        readonly property var dots: AppPurposeVisuals.grainDots(width, height)

        Repeater {
            model: grain.dots.length / 2

            Rectangle {
                required property int index
                x: Math.floor(grain.dots[2 * index])
                y: Math.floor(grain.dots[2 * index + 1])
                width: 1
                height: 1
                color: grain.dotColor
            }
        }
    }

    Item {
        id: contentLayer
        anchors.fill: parent
    }
}
