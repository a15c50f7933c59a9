import QtQuick
import Vesk.Ui

// The dashboard's entrance: one 520 ms run after the first frame in which the header, then the
// primary block, then the secondary block fade in while sliding up a few per cent of their
// height. Blocks ask for their opacity and shift at their interval of the run. With reduced
// motion it jumps to its end.
Item {
    id: root
    objectName: "home_dashboard_entrance"

    property real progress: 0
    property bool reduceMotion: AuthMotion.reduced
    readonly property bool done: progress >= 1

    signal completed()

    width: 0
    height: 0

    // Ease-out cubic over [start, end] of the run.
    function eased(start: real, end: real): real {
        const t = Math.max(0, Math.min(1, (progress - start) / (end - start)));
        return 1 - Math.pow(1 - t, 3);
    }
    function opacityAt(start: real, end: real): real {
        return eased(start, end);
    }
    function shiftAt(start: real, end: real, fraction: real, blockHeight: real): real {
        return (1 - eased(start, end)) * fraction * blockHeight;
    }

    NumberAnimation {
        id: run
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 520
        onFinished: root.completed()
    }

    // After the first frame, as the blocks then have their sizes.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            if (root.reduceMotion) {
                root.progress = 1;
                root.completed();
            } else {
                run.start();
            }
        }
    }
}
