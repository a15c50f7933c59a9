import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.SpeakingPeer

// One side of a call: the partner's or the learner's own. Shows, from the flags the call gives it
// and from what the stream's tracks really do, a loading indicator, a connecting profile, the live
// video, or the avatar; over it the partner's camera-off and microphone-off badges, the camera
// switch and a name strip. The partner's panel (`pollStream`) looks again every 400 ms.
Rectangle {
    id: root

    property string displayName
    property string initials
    // A SpeakingPeerMediaStreamRef, or null.
    property var stream: null
    property bool showVideo: true
    property bool mirror: false
    property bool isLoading: false
    property bool micEnabled: true
    property bool videoEnabled: true
    property bool isRemote: false
    // A text: the connecting profile with this message replaces the media. Null: none.
    property var awaitingMessage: null
    property bool pollStream: false
    property int mediaRevision: 0
    property string switchCameraLabel
    // A function called by the camera switch, or null: no switch.
    property var switchCameraAction: null
    // False where the panel carries a label of its own (the call's inset).
    property bool showNameStrip: true
    // How far above the panel's bottom edge the name strip sits: clear of what lies over that
    // edge (the call's controls).
    property real nameStripBottomInset: 0

    readonly property alias panelState: panelState
    readonly property string content: panelState.content

    radius: 20
    color: VkTheme.palette.surfaceContainer
    clip: true

    SpeakingPeerCallMediaPanelState {
        id: panelState
        stream: root.stream
        showVideo: root.showVideo
        isLoading: root.isLoading
        micEnabled: root.micEnabled
        videoEnabled: root.videoEnabled
        isRemote: root.isRemote
        awaiting: root.awaitingMessage !== null && root.awaitingMessage !== undefined
        pollStream: root.pollStream
        onPolled: videoView.refresh()
    }

    component AvatarCircle: Rectangle {
        id: circle

        property string initials
        property real diameter: 150
        readonly property var brand: VkTheme.palette.gradientColors

        width: diameter
        height: diameter
        radius: diameter / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: circle.brand.length >= 3 ? circle.brand[0] : VkTheme.palette.primaryContainer
            }
            GradientStop {
                position: 0.5
                color: circle.brand.length >= 3 ? circle.brand[1] : VkTheme.palette.tertiaryContainer
            }
            GradientStop {
                position: 1
                color: circle.brand.length >= 3 ? circle.brand[2] : VkTheme.palette.secondaryContainer
            }
        }
        rotation: 45

        Text {
            objectName: "speakingPeerAvatarInitials"
            anchors.centerIn: parent
            rotation: -45
            text: circle.initials.length === 0 ? "?" : circle.initials.toUpperCase()
            textFormat: Text.PlainText
            font.pixelSize: circle.diameter * 0.36
            font.weight: Font.DemiBold
            color: circle.brand.length >= 3 ? "white" : VkTheme.palette.onPrimaryContainer
        }
    }

    component PulseRing: Rectangle {
        property real phase: 0
        property color ringColor: VkTheme.palette.primary
        property real diameter: 192

        anchors.centerIn: parent
        width: diameter
        height: diameter
        radius: diameter / 2
        color: "transparent"
        border.width: 2
        border.color: ringColor
        scale: 1 + 0.28 * phase
        opacity: Math.max(0, Math.min(1, 1 - phase))
    }

    component StatusBadge: Rectangle {
        property string icon

        width: 36
        height: 36
        radius: 18
        color: VkTheme.withAlpha("black", 0.55)

        VkIcon {
            anchors.centerIn: parent
            icon: parent.icon
            size: 20
            color: "white"
        }
    }

    // 1. loading
    VkSpinner {
        objectName: "speakingPeerPanelLoading"
        anchors.centerIn: parent
        visible: panelState.content === "loading"
        width: 36
        height: 36
        strokeWidth: 3
        color: VkTheme.palette.primary
    }

    // 2. connecting: pulse rings, a progress ring and the avatar, scaled down to fit, never up.
    Item {
        id: connecting
        objectName: "speakingPeerConnecting"
        anchors.fill: parent
        visible: panelState.content === "connecting"

        property real phase

        NumberAnimation on phase {
            running: connecting.visible
            from: 0
            to: 1
            duration: 1800
            loops: Animation.Infinite
        }

        Column {
            id: profile
            anchors.centerIn: parent
            spacing: 12
            scale: Math.min(1, connecting.width / Math.max(1, width + 24), connecting.height / Math.max(1, implicitHeight + 24))

            Item {
                width: 252
                height: 252
                anchors.horizontalCenter: parent.horizontalCenter

                PulseRing {
                    phase: connecting.phase
                    ringColor: VkTheme.withAlpha(VkTheme.palette.primary, 0.45)
                }
                PulseRing {
                    phase: (connecting.phase + 0.5) % 1
                    ringColor: VkTheme.withAlpha(VkTheme.palette.primary, 0.30)
                }
                VkSpinner {
                    anchors.centerIn: parent
                    width: 200
                    height: 200
                    strokeWidth: 2.5
                    color: VkTheme.palette.primary
                    RotationAnimation on rotation {
                        running: connecting.visible
                        from: 0
                        to: 360
                        duration: 1200
                        loops: Animation.Infinite
                    }
                }
                AvatarCircle {
                    anchors.centerIn: parent
                    diameter: 192
                    initials: root.initials
                }
            }

            Text {
                objectName: "speakingPeerConnectingName"
                width: 252
                text: root.displayName
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }

            Text {
                objectName: "speakingPeerConnectingMessage"
                width: 252
                text: panelState.awaiting ? String(root.awaitingMessage) : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: VkTheme.palette.onSurfaceVariant
            }
        }
    }

    // 3. video, or 4. the stream kept attached, unseen, under the avatar while only sound comes.
    // Otherwise the view holds no stream, so nothing stays attached.
    SpeakingPeerRtcVideoView {
        id: videoView
        objectName: "speakingPeerVideoView"
        anchors.fill: parent
        readonly property bool attached: panelState.content === "video" || panelState.content === "audio"
        visible: panelState.content === "video"
        stream: attached ? root.stream : null
        mirror: panelState.content === "video" && root.mirror
        muted: panelState.content === "video" && root.mirror
        mediaRevision: root.mediaRevision
    }

    // 4. and 5. the avatar fill
    Item {
        objectName: "speakingPeerAvatar"
        anchors.fill: parent
        visible: panelState.content === "audio" || panelState.content === "avatar"

        AvatarCircle {
            anchors.centerIn: parent
            // Room for the name strip below it in a short panel (the call's inset has none).
            diameter: Math.max(0, Math.min(150, parent.width - 32, parent.height - (root.showNameStrip ? 112 : 32)))
            // Never initials without their circle.
            visible: diameter >= 24
            initials: root.initials
        }
    }

    StatusBadge {
        objectName: "speakingPeerCameraOffBadge"
        x: 8
        y: 8
        visible: panelState.cameraOffBadge
        icon: "videocam_off"
    }

    StatusBadge {
        objectName: "speakingPeerMicOffBadge"
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 8
        visible: panelState.micOffBadge
        icon: "mic_off"
    }

    AbstractButton {
        id: switchCamera
        objectName: "speakingPeerSwitchCamera"
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 8
        width: 40
        height: 40
        visible: typeof root.switchCameraAction === "function" && root.switchCameraLabel !== "" && panelState.overlaysShown
        enabled: root.videoEnabled
        hoverEnabled: true
        Accessible.name: root.switchCameraLabel
        onClicked: root.switchCameraAction.call(null)

        ToolTip.visible: hovered
        ToolTip.text: root.switchCameraLabel
        ToolTip.delay: 500

        background: Rectangle {
            radius: 20
            color: VkTheme.withAlpha("black", switchCamera.pressed ? 0.7 : 0.55)
        }
        contentItem: Item {
            VkIcon {
                anchors.centerIn: parent
                icon: "cameraswitch"
                size: 22
                color: switchCamera.enabled ? "white" : VkTheme.withAlpha("white", 0.38)
            }
        }
    }

    // The name strip along the bottom edge.
    Rectangle {
        objectName: "speakingPeerNameStrip"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.nameStripBottomInset
        height: nameText.implicitHeight + 28
        // Its top is transparent: the radius rounds only the panel's bottom corners.
        radius: root.nameStripBottomInset > 0 ? 0 : root.radius
        visible: panelState.overlaysShown && root.showNameStrip
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "transparent"
            }
            GradientStop {
                position: 1
                color: VkTheme.withAlpha("black", 0.6)
            }
        }

        Text {
            id: nameText
            objectName: "speakingPeerPanelName"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            text: root.displayName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: "white"
        }
    }
}
