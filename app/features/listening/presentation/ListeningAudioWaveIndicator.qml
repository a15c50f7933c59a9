pragma ComponentBehavior: Bound

import QtQuick

// Five bars that run as a travelling wave while `active` (one cycle every 900 ms, 6 to 28 px high)
// and rest at 12 % of their range while idle. Always drawn in a box of 52 × 36.
Item {
    id: root

    property bool active: false
    property color color: "black"
    property int barCount: 5

    // The controller's value, 0..1, repeating while active.
    property real phase: 0

    implicitWidth: 52
    implicitHeight: 36
    width: 52
    height: 36

    NumberAnimation {
        id: controller
        target: root
        property: "phase"
        from: 0
        to: 1
        duration: 900
        loops: Animation.Infinite
    }

    function synchronise() {
        if (active) {
            if (!controller.running)
                controller.start();
        } else {
            controller.stop();
            phase = 0;
        }
    }

    onActiveChanged: synchronise()
    Component.onCompleted: synchronise()

    Repeater {
        model: 5

        Rectangle {
            id: bar
            required property int index

            readonly property real level: root.active
                ? (Math.sin(2 * Math.PI * root.phase + 0.85 * index) + 1) / 2
                : 0.12
            readonly property real targetHeight: 6 + 22 * level
            property real shownHeight: targetHeight
            property double lastFrame: 0

            // While the wave runs its target moves every frame, and an animation started at each
            // change would never leave its start: the bar follows with a lag of 180 ms instead.
            function follow() {
                const now = Date.now();
                const elapsed = lastFrame > 0 ? now - lastFrame : 16;
                lastFrame = now;
                shownHeight += (targetHeight - shownHeight) * Math.min(1, elapsed / 180);
            }

            objectName: "listeningWaveBar" + index
            x: index * (root.width - width) / 4
            y: root.height - height
            width: 4
            height: shownHeight
            radius: 8
            color: root.color
            opacity: root.active ? 0.92 : 0.32

            onTargetHeightChanged: {
                if (controller.running) {
                    follow();
                } else {
                    lastFrame = 0;
                    shownHeight = targetHeight;
                }
            }

            // Between rest and motion.
            Behavior on shownHeight {
                enabled: !controller.running
                NumberAnimation { duration: 180 }
            }
        }
    }
}
