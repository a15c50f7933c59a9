import QtQuick
import Vesk.Core
import Vesk.Ui

// A soft light wandering over the whole window (one round in 10.4 s), dimmer while it passes
// over the form. Decoration only: it takes no input. It wanders only while it is shown in an
// active window and the app is awake (used in the last seconds): a running animation keeps the
// window drawing frames, seen or not.
Item {
    id: root

    // The form, in this item's coordinates.
    property rect formRect
    property real phase: 0
    readonly property bool drawable: width > 0 && height > 0
    readonly property point centre: AuthOrbitalMotion.spotlightCenter(width, height, 2 * Math.PI * phase)
    readonly property bool overForm: AuthOrbitalMotion.spotlightAlpha(centre, formRect, 1) < 1
    readonly property real haloAlpha: AuthOrbitalMotion.spotlightAlpha(centre, formRect, 0.52)
    readonly property real dotAlpha: overForm ? 0.62 : 1

    enabled: false

    NumberAnimation {
        target: root
        property: "phase"
        from: 0
        to: 1
        duration: 10400
        loops: Animation.Infinite
        running: !AuthMotion.reduced && root.visible && root.Window.active
        // and stands while the app is at rest
        paused: running && !AuthMotion.awake
    }

    Rectangle {
        objectName: "authSpotlightHalo"
        visible: root.drawable
        width: 92
        height: 92
        radius: 46
        x: root.centre.x - 46
        y: root.centre.y - 46
        gradient: null
        color: "transparent"

        Canvas {
            anchors.fill: parent
            property color tint: VkTheme.palette.secondary
            property real alpha: root.haloAlpha
            onTintChanged: requestPaint()
            onAlphaChanged: requestPaint()
            onPaint: {
                const context = getContext("2d");
                context.reset();
                const glow = context.createRadialGradient(46, 46, 0, 46, 46, 46);
                glow.addColorStop(0, VkTheme.withAlpha(tint, alpha));
                glow.addColorStop(1, VkTheme.withAlpha(tint, 0));
                context.fillStyle = glow;
                context.beginPath();
                context.arc(46, 46, 46, 0, 2 * Math.PI);
                context.fill();
            }
        }
    }

    Rectangle {
        // The dot's glow stands in for a blurred shadow (no shader effects in software rendering).
        visible: root.drawable
        width: 22
        height: 22
        radius: 11
        x: root.centre.x - 11
        y: root.centre.y - 11
        color: VkTheme.withAlpha(VkTheme.palette.secondary, (root.overForm ? 0.5704 : 0.92) * 0.35)
    }

    Rectangle {
        objectName: "authSpotlightDot"
        visible: root.drawable
        width: 12
        height: 12
        radius: 6
        x: root.centre.x - 6
        y: root.centre.y - 6
        color: VkTheme.withAlpha(VkTheme.palette.secondary, root.dotAlpha)
    }
}
