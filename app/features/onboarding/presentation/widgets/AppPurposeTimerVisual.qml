pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Onboarding

// Slide 2's picture: an exam timer. The ring fills to 0.72 once (1.2 s) when the slide is
// first active, then swings between 0.62 and 0.82 while the clock counts 02:41 down to 02:35,
// once each time the slide is reached; leaving the slide (or an inactive window) pauses both,
// coming back resumes them, and after their round the picture rests. Under reduced
// motion the ring stands at 0.62 and the clock at 02:41.
Item {
    id: root

    property bool active: false
    property bool reduceMotion: AuthMotion.reduced
    property real intro: 0
    property real loop: 0
    property real clock: 0
    property bool started: false
    readonly property bool introCompleted: intro >= 1
    readonly property real ringProgress: AppPurposeVisuals.timerRingProgress(introCompleted, intro, loop)
    readonly property string clockText: AppPurposeVisuals.clockLabel(clock)

    implicitHeight: column.implicitHeight

    function ensureRunning(animation) {
        if (animation.paused)
            animation.resume();
        else if (!animation.running)
            animation.start();
    }
    function pause(animation) {
        if (animation.running && !animation.paused)
            animation.pause();
    }
    function sync() {
        if (!active || reduceMotion) {
            pause(loopRun);
            pause(clockRun);
            return;
        }
        if (!introCompleted) {
            if (!introRun.running)
                introRun.start();
            return;
        }
        ensureRunning(loopRun);
        ensureRunning(clockRun);
    }

    onActiveChanged: if (started) sync()

    NumberAnimation {
        id: introRun
        target: root
        property: "intro"
        from: 0
        to: 1
        duration: 1200
        onFinished: root.sync()
    }
    SequentialAnimation {
        id: loopRun
        NumberAnimation { target: root; property: "loop"; from: 0; to: 1; duration: 3200 }
        NumberAnimation { target: root; property: "loop"; from: 1; to: 0; duration: 3200 }
    }
    NumberAnimation {
        id: clockRun
        target: root
        property: "clock"
        from: 0
        to: 1
        duration: 6000
    }
    Timer {
        interval: 0
        running: true
        onTriggered: {
            root.started = true;
            if (root.reduceMotion)
                root.intro = 1;
            else
                root.sync();
        }
    }

    Column {
        id: column
        width: root.width
        spacing: 16

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 165
            height: 165

            Canvas {
                id: ring
                objectName: "appPurposeTimerRing"
                anchors.fill: parent
                property real progress: root.ringProgress
                property color track: VkTheme.withAlpha(VkTheme.demarrage.onSurface, 0.12)
                property color fill: VkTheme.demarrage.secondary
                onProgressChanged: requestPaint()
                onTrackChanged: requestPaint()
                onFillChanged: requestPaint()
                onPaint: {
                    const context = getContext("2d");
                    context.reset();
                    const d = Math.min(width, height);
                    const r = d / 2 - 8;
                    context.lineWidth = 8;
                    context.lineCap = "round";
                    context.strokeStyle = track;
                    context.beginPath();
                    context.arc(width / 2, height / 2, r, 0, 2 * Math.PI);
                    context.stroke();
                    if (progress > 0) {
                        context.strokeStyle = fill;
                        context.beginPath();
                        context.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + progress * 2 * Math.PI);
                        context.stroke();
                    }
                }
            }
            Column {
                anchors.centerIn: parent
                spacing: 2
                Text {
                    objectName: "appPurposeTimerClock"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.clockText
                    textFormat: Text.PlainText
                    font.pixelSize: 32
                    font.weight: Font.Bold
                    color: VkTheme.demarrage.onSurface
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTrId("appPurposeTimerPart")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    font.letterSpacing: 1
                    color: VkTheme.demarrage.onSurfaceVariant
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Repeater {
                model: 8
                Rectangle {
                    required property int index
                    width: 14
                    height: 3
                    radius: 2
                    color: VkTheme.withAlpha(VkTheme.demarrage.onSurface, index < 4 ? 1 : 0.25)
                }
            }
        }

        Flow {
            id: pills
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(root.width, listens.implicitWidth + noGoingBack.implicitWidth + spacing)
            spacing: 8

            component Pill: Rectangle {
                id: pill
                property string label
                property bool highlighted: false
                property real maxWidth
                implicitWidth: Math.min(pillText.implicitWidth + 24, maxWidth)
                implicitHeight: pillText.implicitHeight + 12
                width: implicitWidth
                height: implicitHeight
                radius: height / 2
                border.width: 1
                color: highlighted ? VkTheme.demarrage.secondary : "transparent"
                border.color: highlighted ? VkTheme.demarrage.secondary : VkTheme.withAlpha(VkTheme.demarrage.onSurface, 0.45)
                Text {
                    id: pillText
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, pill.width - 24)
                    text: pill.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: pill.highlighted ? VkTheme.demarrage.onSecondary : VkTheme.demarrage.onSurface
                }
            }

            Pill {
                id: listens
                label: qsTrId("appPurposeTimerListens")
                highlighted: true
                maxWidth: root.width
            }
            Pill {
                id: noGoingBack
                label: qsTrId("appPurposeTimerNoGoingBack")
                maxWidth: root.width
            }
        }
    }
}
