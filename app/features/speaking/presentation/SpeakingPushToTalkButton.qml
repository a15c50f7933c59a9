import QtQuick
import Vesk.Core
import Vesk.Ui

// The round tap-to-talk button: idle, recording (red, raised, its microphone pulsing) or
// processing (a spinner, disabled). Its owner runs the recognition and tells it the phase; a tap
// only emits tapped().
Item {
    id: root

    property bool recording: false
    property bool processing: false
    property real size: 72

    signal tapped()

    readonly property string phase: processing ? "processing" : (recording ? "recording" : "idle")

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Accessible.role: Accessible.Button
    Accessible.name: root.processing ? qsTrId("speakingPushToTalkProcessingLabel")
                                     : (root.recording ? qsTrId("speakingPushToTalkRecordingLabel")
                                                       : qsTrId("speakingPushToTalkIdleLabel"))
    Accessible.onPressAction: root.tap()

    function tap() {
        if (root.enabled && !root.processing)
            root.tapped();
    }

    // The elevation of the recording phase.
    Rectangle {
        anchors.fill: circle
        anchors.topMargin: 4
        radius: width / 2
        color: VkTheme.withAlpha(VkTheme.palette.shadow, 0.25)
        opacity: root.recording ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
    Rectangle {
        id: circle
        objectName: "speakingPushToTalkCircle"
        anchors.fill: parent
        radius: width / 2
        color: root.recording ? VkTheme.palette.error : VkTheme.palette.surfaceContainerHighest
        opacity: root.enabled ? 1 : 0.5
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    VkIcon {
        id: micIcon
        objectName: "speakingPushToTalkIcon"
        anchors.centerIn: parent
        visible: !root.processing
        icon: "mic"
        size: root.size * 0.45
        color: root.recording ? VkTheme.palette.onError : VkTheme.palette.onSurfaceVariant

        SequentialAnimation on scale {
            id: pulse
            running: root.recording && root.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0.92; to: 1.08; duration: 900; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1.08; to: 0.92; duration: 900; easing.type: Easing.InOutQuad }
            onRunningChanged: if (!running) micIcon.scale = 1
        }
    }
    VkSpinner {
        anchors.centerIn: parent
        width: root.size * 0.35
        height: width
        visible: root.processing
        color: VkTheme.palette.primary
        strokeWidth: 3
    }
    MouseArea {
        objectName: "speakingPushToTalkTapArea"
        anchors.fill: parent
        enabled: root.enabled && !root.processing
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        // Round: a tap in the corners misses.
        containmentMask: circle
        onClicked: root.tap()
    }
}
