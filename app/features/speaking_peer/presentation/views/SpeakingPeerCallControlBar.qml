import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The call's buttons in one centred row: camera, microphone, speaker and leave. Each tooltip names
// what a tap does. An action left null shows its button disabled.
Item {
    id: root

    property bool videoOn: true
    property bool microphoneOn: true
    property bool speakerOn: true
    // Functions called on tap, or null.
    property var toggleVideoAction: null
    property var toggleMicrophoneAction: null
    property var toggleSpeakerAction: null
    property var leaveAction: null
    property string videoOnTooltip
    property string videoOffTooltip
    property string microphoneOnTooltip
    property string microphoneOffTooltip
    property string speakerOnTooltip
    property string speakerOffTooltip
    property string leaveTooltip

    implicitWidth: row.implicitWidth
    implicitHeight: 68

    component RoundButton: AbstractButton {
        id: button

        property string iconName
        property string tooltip
        property var tapAction: null
        property color fill: VkTheme.palette.surfaceContainerHighest
        property color foreground: VkTheme.palette.onSurface

        implicitWidth: 52
        implicitHeight: 52
        enabled: typeof tapAction === "function"
        hoverEnabled: true
        Accessible.name: tooltip
        onClicked: tapAction.call(null)

        // A tool tip of its own: the shared one takes its text when asked to show, so a tap during
        // its delay left it showing the wording from before the tap.
        ToolTip {
            objectName: button.objectName + "ToolTip"
            parent: button
            text: button.tooltip
            visible: button.tooltip !== "" && button.hovered
            delay: 500
        }

        background: Rectangle {
            radius: width / 2
            color: button.enabled ? button.fill : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.12)
            border.width: button.visualFocus ? 2 : 0
            border.color: VkTheme.palette.primary

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: button.foreground
                opacity: button.pressed ? 0.12 : (button.hovered && button.enabled ? 0.08 : 0)
            }
        }

        contentItem: Item {
            VkIcon {
                anchors.centerIn: parent
                icon: button.iconName
                size: 24
                color: button.enabled ? button.foreground : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.38)
            }
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 16

        RoundButton {
            objectName: "speakingPeerToggleVideo"
            iconName: root.videoOn ? "videocam" : "videocam_off"
            tooltip: root.videoOn ? root.videoOnTooltip : root.videoOffTooltip
            tapAction: root.toggleVideoAction
        }

        RoundButton {
            objectName: "speakingPeerToggleMicrophone"
            iconName: root.microphoneOn ? "mic" : "mic_off"
            tooltip: root.microphoneOn ? root.microphoneOnTooltip : root.microphoneOffTooltip
            tapAction: root.toggleMicrophoneAction
        }

        RoundButton {
            objectName: "speakingPeerToggleSpeaker"
            iconName: root.speakerOn ? "volume_up" : "hearing"
            tooltip: root.speakerOn ? root.speakerOnTooltip : root.speakerOffTooltip
            tapAction: root.toggleSpeakerAction
        }

        RoundButton {
            objectName: "speakingPeerLeave"
            iconName: "call_end"
            tooltip: root.leaveTooltip
            tapAction: root.leaveAction
            fill: VkTheme.palette.error
            foreground: VkTheme.palette.onError
        }
    }
}
