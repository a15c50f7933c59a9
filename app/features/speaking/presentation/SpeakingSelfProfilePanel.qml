import QtQuick
import Vesk.Core
import Vesk.Ui

// The learner's own tile in the call view: the camera picture (or its placeholder), a name tag
// with the microphone's state, and the microphone, camera and leave controls.
Item {
    id: root

    property var cameraController: null
    property bool cameraOn: false
    property bool micOn: false
    property string ownLabel
    property string cameraOffLabel
    property string muteLabel
    property string unmuteLabel
    property string videoOffLabel
    property string videoOnLabel
    property string backLabel
    property var toggleMicAction: null
    property var toggleCameraAction: null
    property var backAction: null
    property bool controlsEnabled: true
    // The live session runs, so the microphone control can act.
    property bool micAvailable: false

    readonly property bool showPreview: cameraOn && cameraController !== null && cameraController !== undefined
        && cameraController.initialized === true

    implicitWidth: 192
    implicitHeight: 170

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: VkTheme.palette.surfaceContainerHighest
    }

    // The platform's preview would stand here; the desktop has no camera.
    Item {
        objectName: "speakingSelfCameraPreview"
        anchors.fill: parent
        visible: root.showPreview
    }

    // The placeholder, centred in the space above the name tag and the controls.
    Item {
        anchors.top: parent.top
        anchors.bottom: overlay.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !root.showPreview
        clip: true

        Column {
            objectName: "speakingSelfCameraOff"
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 2
            VkIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                icon: "videocam_off"
                size: 60
                color: VkTheme.palette.onSurfaceVariant
                visible: parent.parent.height >= 80
            }
            Text {
                width: parent.width
                text: root.cameraOffLabel
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
                color: VkTheme.palette.onSurfaceVariant
                elide: Text.ElideRight
            }
        }
    }

    Column {
        id: overlay
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        spacing: 8

        Rectangle {
            objectName: "speakingSelfNameTag"
            width: Math.min(parent.width, nameRow.implicitWidth + 16)
            height: 28
            radius: 24
            color: VkTheme.withAlpha(VkTheme.palette.primary, 0.78)
            Row {
                id: nameRow
                anchors.centerIn: parent
                spacing: 4
                VkIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: root.micOn ? "mic" : "mic_off"
                    size: 20
                    color: VkTheme.palette.onPrimary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.ownLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onPrimary
                }
            }
        }

        Item {
            width: parent.width
            height: controls.height * controls.scale
            Row {
                id: controls
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                // Scaled down when the tile is narrow.
                scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
                transformOrigin: Item.Top

                SpeakingProfileControlButton {
                    objectName: "speakingSelfMicButton"
                    icon: root.micOn ? "mic" : "mic_off"
                    tooltip: root.micOn ? root.muteLabel : root.unmuteLabel
                    action: root.controlsEnabled && root.micAvailable ? root.toggleMicAction : null
                    backgroundColor: root.micOn ? VkTheme.palette.error
                                                : VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.2)
                }
                SpeakingProfileControlButton {
                    objectName: "speakingSelfCameraButton"
                    icon: root.cameraOn ? "videocam" : "videocam_off"
                    tooltip: root.cameraOn ? root.videoOffLabel : root.videoOnLabel
                    action: root.controlsEnabled ? root.toggleCameraAction : null
                }
                SpeakingProfileControlButton {
                    objectName: "speakingSelfLeaveButton"
                    icon: "call_end"
                    tooltip: root.backLabel
                    action: root.controlsEnabled ? root.backAction : null
                    backgroundColor: VkTheme.palette.error
                    foregroundColor: VkTheme.palette.onError
                }
            }
        }
    }
}
