import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.SpeakingPeer

// A live call between two learners: the partner large, the learner's own picture as an inset,
// the controls, the live topic (drawn once, then beside the call), banners for the expiry and a
// partner who dropped. It is left only through the leave question; the end of the call goes back
// to the peer hub.
Rectangle {
    id: page
    objectName: "speakingPeerCallPage"

    // The route's query.
    property var sessionId: null
    property var roomId: null
    property var partnerNameKey: null
    property var partnerName: null
    property string role: "guest"
    property bool fromLobby: false

    readonly property bool isHost: role === "host"
    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool wide: VkLayout.isDesktop(layoutWidth)
    readonly property real sideMargin: VkLayout.isMobile(layoutWidth) ? 16 : 24
    readonly property var callState: call.state

    // The guest the room last named (the one in it now), else the name the call was opened with.
    readonly property string shownPartnerName: call.partnerDisplayName !== "" ? call.partnerDisplayName
                                                : partnerName ? partnerName : qsTrId("speakingPeerMockParticipantName")
    readonly property string partnerInitials: shownPartnerName.length > 0 ? shownPartnerName.charAt(0).toUpperCase()
                                                                            : "?"
    readonly property string localName: call.localDisplayName !== "" ? call.localDisplayName
                                                                      : qsTrId("speakingPeerDemoModeLabel")
    // The key of the last topic whose draw has finished; null before the first.
    property var revealedTopicKey: null
    // The host asked for a topic: it is drawn when it comes, also before the partner's stream is
    // there (a topic nobody asked for waits for the partner).
    property bool topicAskedFor: false
    readonly property bool showReveal: call.hasTopic && (callState.isRemoteStreamReady || topicAskedFor)
                                       && call.topicKey !== revealedTopicKey
    readonly property bool showTopicPanel: call.hasTopic && call.topicKey === revealedTopicKey

    color: VkTheme.palette.scaffoldBackground
    focus: true

    SpeakingPeerCallNotifier {
        id: call
        onReportFinished: function(succeeded) {
            if (succeeded)
                VkSnackBar.showSuccess("speakingPeerCallPartnerReported");
            else
                VkSnackBar.showError("networkErrorGeneric");
        }
    }

    // One step after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: call.start(qsTrId("speakingPeerDemoModeLabel"), page.partnerNameKey ? page.partnerNameKey : "",
                                page.role, page.roomId ? page.roomId : "", page.sessionId ? page.sessionId : "")
    }

    function changeTopic() {
        topicAskedFor = true;
        call.requestShuffleTopic();
    }
    function askToLeave() {
        if (leaveDialog.asking)
            return;
        leaveDialog.ask(function(leave) {
            if (leave)
                call.leave();
        });
    }
    function reportPartner() {
        const id = page.sessionId ? page.sessionId : page.roomId;
        if (id)
            call.reportPartner(id);
    }

    component BarButton: AbstractButton {
        id: barButton
        property string iconName
        property string tooltip
        implicitWidth: 44
        implicitHeight: 44
        hoverEnabled: true
        Accessible.name: tooltip
        ToolTip.visible: tooltip !== "" && hovered
        ToolTip.text: tooltip
        ToolTip.delay: 500
        background: Rectangle {
            radius: width / 2
            color: VkTheme.palette.onSurface
            opacity: barButton.pressed ? 0.12 : (barButton.hovered ? 0.08 : 0)
        }
        contentItem: Item {
            VkIcon {
                anchors.centerIn: parent
                icon: barButton.iconName
                size: 24
                color: VkTheme.palette.onSurface
            }
        }
    }

    // The page cannot be popped: the back action asks to leave instead.
    Shortcut {
        sequences: ["Esc", "Back", "Alt+Left", "Ctrl+["]
        enabled: !leaveDialog.asking
        onActivated: page.askToLeave()
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: page.askToLeave()
    }

    // The bar: the partner's name over the room's countdown, the report and topic actions.
    Rectangle {
        id: appBar
        objectName: "speakingPeerCallAppBar"
        width: parent.width
        height: 64
        color: VkTheme.palette.surface

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * (actions.width + 16), 480)
            spacing: 2

            Text {
                objectName: "speakingPeerCallTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: page.shownPartnerName
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
                elide: Text.ElideRight
            }
            SpeakingPeerSessionCountdown {
                objectName: "speakingPeerCallCountdown"
                anchors.horizontalCenter: parent.horizontalCenter
                expiresAt: call.hasExpiry ? call.expiresAt : null
                fontPixelSize: 13
            }
        }

        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            BarButton {
                objectName: "speakingPeerCallReport"
                visible: page.fromLobby
                iconName: "flag"
                tooltip: qsTrId("speakingPeerCallReportPartner")
                onClicked: page.reportPartner()
            }
            BarButton {
                objectName: "speakingPeerCallShuffle"
                visible: page.isHost
                iconName: "shuffle"
                tooltip: qsTrId("speakingPeerCallChangeTopic")
                onClicked: page.changeTopic()
            }
        }
    }

    Column {
        id: body
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        x: page.sideMargin
        width: parent.width - 2 * page.sideMargin
        topPadding: 8
        bottomPadding: 16
        spacing: 8

        SpeakingPeerCallBanner {
            objectName: "speakingPeerCallExpiryBanner"
            width: parent.width
            visible: page.callState.showExpiryWarning
            icon: "schedule"
            text: qsTrId("speakingPeerCallExpiryWarning")
            background: VkTheme.palette.secondaryContainer
            foreground: VkTheme.palette.onSecondaryContainer
        }
        SpeakingPeerCallBanner {
            objectName: "speakingPeerCallHostBanner"
            width: parent.width
            visible: page.callState.isWaitingForHostReconnect
            icon: "wifi_off"
            text: qsTrId("speakingPeerCallHostDisconnected")
            background: VkTheme.palette.errorContainer
            foreground: VkTheme.palette.onErrorContainer
        }
        SpeakingPeerCallBanner {
            objectName: "speakingPeerCallPartnerBanner"
            width: parent.width
            visible: page.callState.isWaitingForGuestReconnect
            icon: "info_outline"
            text: qsTrId("speakingPeerCallPartnerClosedTab")
            background: VkTheme.palette.tertiaryContainer
            foreground: VkTheme.palette.onTertiaryContainer
        }
        SpeakingPeerCallBanner {
            objectName: "speakingPeerCallMediaFailedBanner"
            width: parent.width
            visible: page.callState.hasMediaFailed
            icon: "error_outline"
            text: qsTrId("speakingPeerCallMediaFailed")
            background: VkTheme.palette.errorContainer
            foreground: VkTheme.palette.onErrorContainer
        }
        SpeakingPeerCallBanner {
            objectName: "speakingPeerCallMicrophoneBanner"
            width: parent.width
            visible: page.callState.isMicrophoneUnavailable
            icon: "mic_off"
            text: qsTrId("speakingPeerCallMicrophoneUnavailable")
            background: VkTheme.palette.errorContainer
            foreground: VkTheme.palette.onErrorContainer
        }
        SpeakingPeerCallBanner {
            objectName: "speakingPeerCallCameraBanner"
            width: parent.width
            visible: page.callState.isCameraUnavailable
            icon: "videocam_off"
            text: qsTrId("speakingPeerCallCameraUnavailable")
            background: VkTheme.palette.secondaryContainer
            foreground: VkTheme.palette.onSecondaryContainer
        }

        // The call area: topic beside the stage from 1024 on, above it narrower.
        Item {
            id: callArea
            objectName: "speakingPeerCallArea"
            width: parent.width
            height: body.height - y - body.bottomPadding

            readonly property real topicShare: page.showTopicPanel ? 7 / 25 : 0

            SpeakingPeerCallTopicSidePanel {
                id: topicPanel
                objectName: "speakingPeerCallTopicPanel"
                visible: page.showTopicPanel
                clip: true
                x: 0
                y: 0
                width: page.wide ? (callArea.width - 12) * 7 / 25 : callArea.width
                height: page.wide ? callArea.height : 150
                topic: ({
                    title: call.topicTitle,
                    description: call.topicDescription,
                    talkingPoints: call.topicTalkingPoints
                })
                label: qsTrId("speakingPeerCallLiveTopic")
                shuffleLabel: qsTrId("speakingPeerCallChangeTopic")
                shuffleAction: page.isHost ? function() { page.changeTopic(); } : null
                compact: !page.wide
            }

            Rectangle {
                id: stage
                objectName: "speakingPeerCallStage"
                x: page.wide && page.showTopicPanel ? topicPanel.width + 12 : 0
                y: !page.wide && page.showTopicPanel ? topicPanel.height + 8 : 0
                width: callArea.width - x
                height: callArea.height - y
                radius: 18
                clip: true
                color: VkTheme.palette.surfaceContainerHighest

                SpeakingPeerCallMediaPanel {
                    objectName: "speakingPeerCallPartnerPanel"
                    anchors.fill: parent
                    displayName: page.shownPartnerName
                    initials: page.partnerInitials
                    stream: call.remoteMediaStream
                    showVideo: page.callState.isRemoteStreamReady && page.callState.remoteVideoTrackCount >= 1
                    mirror: false
                    isLoading: false
                    micEnabled: page.callState.isRemoteMicEnabled
                    videoEnabled: page.callState.isRemoteVideoEnabled
                    isRemote: true
                    awaitingMessage: call.partnerAwaitingTextId !== "" ? qsTrId(call.partnerAwaitingTextId) : null
                    pollStream: true
                    mediaRevision: page.callState.remoteMediaRevision
                    // The partner's name above the controls, which would cover it on a narrow stage.
                    nameStripBottomInset: controlsShade.height
                }

                Item {
                    id: inset
                    objectName: "speakingPeerCallOwnInset"
                    readonly property real insetWidth: Math.max(84, Math.min(132, page.layoutWidth * 0.22))
                    width: insetWidth
                    height: insetWidth / 0.75
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 96

                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        clip: true
                        color: VkTheme.palette.surfaceContainer

                        SpeakingPeerCallMediaPanel {
                            objectName: "speakingPeerCallOwnPanel"
                            anchors.fill: parent
                            displayName: page.localName
                            initials: call.localInitials !== "" ? call.localInitials : "?"
                            stream: call.localMediaStream
                            showVideo: page.callState.isVideoEnabled && page.callState.isLocalStreamReady
                                       && !call.localMediaStream.isNull
                            mirror: page.callState.useFrontCamera
                            isLoading: page.callState.isLoadingIdentity || page.callState.isLoadingMedia
                            micEnabled: page.callState.isMicEnabled
                            videoEnabled: page.callState.isVideoEnabled
                            isRemote: false
                            pollStream: false
                            mediaRevision: 0
                            switchCameraLabel: qsTrId("speakingPeerCallSwitchCamera")
                            switchCameraAction: function() { call.flipCamera(); }
                            showNameStrip: false
                        }
                    }
                    // On a chip of its own: readable over the video, the avatar and either theme.
                    Rectangle {
                        objectName: "speakingPeerCallYouChip"
                        anchors.left: parent.left
                        anchors.bottom: parent.bottom
                        anchors.margins: 6
                        width: Math.min(youLabel.implicitWidth + 12, parent.width - 12)
                        height: youLabel.implicitHeight + 4
                        radius: height / 2
                        color: VkTheme.withAlpha(VkTheme.palette.inverseSurface, 0.85)

                        Text {
                            id: youLabel
                            objectName: "speakingPeerCallYouLabel"
                            anchors.fill: parent
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: qsTrId("speakingPeerCallYouLabel")
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: VkTheme.palette.onInverseSurface
                        }
                    }
                }

                Rectangle {
                    id: controlsShade
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: controls.height + 16
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: VkTheme.withAlpha(VkTheme.palette.primary, 0.78) }
                    }

                    SpeakingPeerCallControlBar {
                        id: controls
                        objectName: "speakingPeerCallControls"
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 8
                        anchors.horizontalCenter: parent.horizontalCenter
                        videoOn: page.callState.isVideoEnabled
                        microphoneOn: page.callState.isMicEnabled
                        speakerOn: page.callState.isSpeakerOn
                        toggleVideoAction: function() { call.toggleVideo(); }
                        toggleMicrophoneAction: function() { call.toggleMic(); }
                        toggleSpeakerAction: function() { call.toggleSpeaker(); }
                        leaveAction: function() { page.askToLeave(); }
                        videoOnTooltip: qsTrId("speakingPeerCallTurnVideoOff")
                        videoOffTooltip: qsTrId("speakingPeerCallTurnVideoOn")
                        microphoneOnTooltip: qsTrId("speakingPeerCallMuteMicrophone")
                        microphoneOffTooltip: qsTrId("speakingPeerCallUnmuteMicrophone")
                        speakerOnTooltip: qsTrId("speakingPeerCallUseEarpiece")
                        speakerOffTooltip: qsTrId("speakingPeerCallUseSpeaker")
                        leaveTooltip: qsTrId("speakingPeerCallLeaveSession")
                    }
                }
            }
        }
    }

    // The topic's draw over the whole page; a new topic starts a new draw.
    Loader {
        id: revealLoader
        objectName: "speakingPeerCallRevealLoader"
        anchors.fill: parent
        z: 50
        active: page.showReveal
        sourceComponent: revealComponent
        onLoaded: {
            item.title = Qt.binding(function() { return call.topicTitle; });
            item.topicId = Qt.binding(function() { return call.topicKey; });
            item.description = Qt.binding(function() { return call.topicDescription; });
            item.points = Qt.binding(function() { return call.topicTalkingPoints; });
            item.spinningLabel = Qt.binding(function() { return qsTrId("speakingPeerCallDrawingTopic"); });
            item.skipLabel = Qt.binding(function() { return qsTrId("speakingPeerCallSkipReveal"); });
            item.completed.connect(function() { page.revealedTopicKey = call.topicKey; });
        }
    }
    Component {
        id: revealComponent
        SpeakingTopicReveal {
            objectName: "speakingPeerCallReveal"
        }
    }

    SpeakingPeerLeaveDialog {
        id: leaveDialog
        objectName: "speakingPeerCallLeaveDialog"
    }
}
