import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.SpeakingPeer

// The host's open room: its code as tiles, the invite link and the code to copy, the wait for the
// partner (with the AI examiner meanwhile), and the way on to the call once the partner is in.
// It is left only through the leave question.
Rectangle {
    id: page
    objectName: "speakingPeerHostWaitingPage"

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real sideMargin: VkLayout.isMobile(layoutWidth) ? 16 : 24
    readonly property var roomState: waiting.state
    // The room's keys that have a text here; any other key shows the generic one.
    readonly property var messageIds: ["speakingPeerRoomRateLimited", "speakingPeerAuthRequired",
        "speakingPeerRoomNotFound", "speakingPeerServerShuttingDown", "speakingPeerSessionExpired",
        "speakingPeerSessionEnded", "speakingPeerAlreadyInRoom", "speakingPeerSignalingUnauthorized", "speakingPeerInviteLinkCopied",
        "errorGeneric"]

    color: VkTheme.palette.scaffoldBackground
    focus: true

    SpeakingPeerHostWaitingNotifier {
        id: waiting
        onCloseRequested: RootNavigator.router.popPageOf(page)
        onLeaveFinished: RootNavigator.router.popPageOf(page)
        onSivraPromptRequested: sivraAfterFrame.start()
    }

    // One step after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: waiting.open(qsTrId("speakingPeerDemoModeLabel"))
    }

    // The offer opens after the current frame.
    Timer {
        id: sivraAfterFrame
        interval: 0
        onTriggered: page.offerSivra()
    }

    function messageFor(key) {
        return messageIds.indexOf(key) >= 0 ? qsTrId(key) : qsTrId("errorGeneric");
    }
    function askToLeave() {
        if (leaveDialog.asking)
            return;
        leaveDialog.ask(function(leave) {
            if (leave)
                waiting.leave();
        });
    }
    function offerSivra() {
        sivraSheet.ask(function(answer) {
            waiting.dismissSivraPrompt();
            if (answer === "trySivra")
                RootNavigator.router.pushNamed("speakingSivraLive");
        });
    }
    function copyCode() {
        if (waiting.copyToClipboard(roomState.sessionCodeText))
            VkSnackBar.showSuccess("speakingPeerRoomCodeCopied");
    }
    function copyInviteLink() {
        if (waiting.copyToClipboard(roomState.inviteLinkText))
            waiting.notifyInviteLinkCopied();
    }

    // The page cannot be popped: the back action asks to leave instead.
    Shortcut {
        sequences: ["Esc", "Back", "Alt+Left", "Ctrl+["]
        enabled: !leaveDialog.asking && !sivraSheet.visible
        onActivated: page.askToLeave()
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: page.askToLeave()
    }

    VkSpinner {
        objectName: "speakingPeerHostSpinner"
        anchors.centerIn: parent
        visible: !page.roomState.hasSessionCode && !(page.roomState.hasError && !page.roomState.isCreating)
    }

    Column {
        objectName: "speakingPeerHostErrorBlock"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * page.sideMargin, 480)
        spacing: 16
        visible: !page.roomState.hasSessionCode && page.roomState.hasError && !page.roomState.isCreating

        Text {
            objectName: "speakingPeerHostErrorText"
            width: parent.width
            text: page.roomState.hasError ? page.messageFor(page.roomState.errorMessageKeyText) : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: VkTheme.palette.error
        }
        VkPrimaryButton {
            objectName: "speakingPeerHostRetryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            label: qsTrId("speakingPeerRetry")
            onClicked: waiting.start(qsTrId("speakingPeerDemoModeLabel"))
        }
    }

    VkScrollableContent {
        id: scroll
        objectName: "speakingPeerHostScroll"
        anchors.fill: parent
        visible: page.roomState.hasSessionCode

        Column {
            x: page.sideMargin
            width: scroll.width - 2 * page.sideMargin
            topPadding: 16
            bottomPadding: 24
            spacing: 16

            Rectangle {
                objectName: "speakingPeerHostExpiryBanner"
                visible: page.roomState.showExpiryWarning
                width: parent.width
                height: expiryRow.implicitHeight + 24
                radius: 12
                color: VkTheme.palette.errorContainer

                Row {
                    id: expiryRow
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    VkIcon {
                        icon: "schedule"
                        size: 20
                        color: VkTheme.palette.onErrorContainer
                    }
                    Text {
                        width: parent.width - 28
                        text: qsTrId("speakingPeerExpiryWarning")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        color: VkTheme.palette.onErrorContainer
                    }
                }
            }

            AbstractButton {
                id: backLink
                objectName: "speakingPeerHostBackButton"
                leftPadding: 12
                rightPadding: 12
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: 44
                hoverEnabled: true
                Accessible.name: qsTrId("speakingPeerHostBackLabel")
                onClicked: page.askToLeave()
                background: Rectangle {
                    radius: 12
                    color: VkTheme.palette.primary
                    opacity: backLink.pressed ? 0.12 : (backLink.hovered ? 0.08 : 0)
                }
                contentItem: Row {
                    spacing: 6
                    VkIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "arrow_back"
                        size: 20
                        color: VkTheme.palette.primary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("speakingPeerHostBackLabel")
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: VkTheme.palette.primary
                    }
                }
            }

            Text {
                objectName: "speakingPeerHostTitle"
                width: parent.width
                text: qsTrId("speakingPeerHostRoomOpenTitle")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 28
                font.weight: Font.Bold
                color: VkTheme.palette.primary
            }
            Text {
                width: parent.width
                text: qsTrId("speakingPeerHostShareCodeHint")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: VkTheme.palette.onSurfaceVariant
            }

            // The code, one tile per character.
            Rectangle {
                objectName: "speakingPeerRoomCodePanel"
                width: parent.width
                height: codeColumn.implicitHeight + 32
                radius: 16
                color: VkTheme.palette.surface
                border.color: VkTheme.palette.outlineVariant

                Column {
                    id: codeColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12

                    Text {
                        width: parent.width
                        text: qsTrId("speakingPeerRoomIdLabel").toUpperCase()
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.6
                        color: VkTheme.palette.onSurfaceVariant
                    }
                    Flow {
                        id: codeTiles
                        objectName: "speakingPeerRoomCodeTiles"
                        // Centred: the rows are as wide as the tiles that fit.
                        readonly property int perRow: Math.max(1, Math.floor((parent.width + spacing) / (48 + spacing)))
                        readonly property int count: page.roomState.sessionCodeText.length
                        width: Math.min(count, perRow) * (48 + spacing) - spacing
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 8

                        Repeater {
                            model: page.roomState.sessionCodeText.split("")
                            delegate: Rectangle {
                                required property string modelData
                                width: 48
                                height: 56
                                radius: 10
                                color: VkTheme.palette.primary
                                Text {
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                    textFormat: Text.PlainText
                                    font.pixelSize: 24
                                    font.weight: Font.Bold
                                    color: VkTheme.palette.onPrimary
                                }
                            }
                        }
                    }
                }
            }

            VkPrimaryButton {
                objectName: "speakingPeerCopyInviteLinkButton"
                width: parent.width
                label: qsTrId("speakingPeerCopyInviteLink")
                leadingIcon: "link"
                enabled: page.roomState.hasInviteLink
                onClicked: page.copyInviteLink()
            }
            VkSecondaryButton {
                objectName: "speakingPeerCopyCodeButton"
                width: parent.width
                label: qsTrId("speakingPeerCopyCode")
                leadingIcon: "content_copy"
                enabled: page.roomState.hasSessionCode
                onClicked: page.copyCode()
            }

            // The wait for the partner, with the examiner meanwhile.
            Rectangle {
                id: partnerCard
                objectName: "speakingPeerWaitingPartnerCard"
                width: parent.width
                height: partnerColumn.implicitHeight + 32
                radius: 16
                color: VkTheme.palette.surface
                border.color: VkTheme.palette.outlineVariant

                // The dots' wave: t runs from 0 to 1 and starts again.
                property real phase
                function dotOpacity(i) {
                    return Math.min(1.0, Math.max(0.35, ((phase + 0.22 * i) % 1) * 0.65 + 0.35));
                }
                NumberAnimation {
                    target: partnerCard
                    property: "phase"
                    running: !page.roomState.isRefused
                    from: 0
                    to: 1
                    duration: 1400
                    loops: Animation.Infinite
                }

                Column {
                    id: partnerColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12

                    // Refused the room: its text in place of the wait.
                    Text {
                        objectName: "speakingPeerHostRefusedText"
                        visible: page.roomState.isRefused
                        width: parent.width
                        text: visible ? page.messageFor(page.roomState.errorMessageKeyText) : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: VkTheme.palette.error
                    }
                    Row {
                        objectName: "speakingPeerHostWaitingRow"
                        visible: !page.roomState.isRefused
                        width: parent.width
                        spacing: 12
                        Row {
                            id: dots
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Rectangle {
                                width: 10
                                height: 10
                                radius: 5
                                color: VkTheme.palette.secondary
                                opacity: partnerCard.dotOpacity(0)
                            }
                            Rectangle {
                                width: 10
                                height: 10
                                radius: 5
                                color: VkTheme.palette.secondary
                                opacity: partnerCard.dotOpacity(1)
                            }
                            Rectangle {
                                width: 10
                                height: 10
                                radius: 5
                                color: VkTheme.palette.secondary
                                opacity: partnerCard.dotOpacity(2)
                            }
                        }
                        Text {
                            width: parent.width - dots.width - 12
                            text: qsTrId("speakingPeerWaitingForPartner")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            color: VkTheme.palette.onSurface
                        }
                    }
                    VkSecondaryButton {
                        objectName: "speakingPeerTalkWithSivraButton"
                        visible: !page.roomState.isRefused
                        width: parent.width
                        label: qsTrId("speakingPeerTalkWithSivraWhileWaiting")
                        onClicked: RootNavigator.router.pushNamed("speakingSivraLive")
                    }
                }
            }

            VkSecondaryButton {
                objectName: "speakingPeerCloseRoomButton"
                width: parent.width
                label: qsTrId("speakingPeerCloseRoom")
                foregroundColor: VkTheme.palette.error
                borderColor: VkTheme.palette.error
                onClicked: page.askToLeave()
            }
        }
    }

    SpeakingPeerWaitingSivraPromptSheet {
        id: sivraSheet
        objectName: "speakingPeerSivraPromptSheet"
    }

    SpeakingPeerLeaveDialog {
        id: leaveDialog
        objectName: "speakingPeerHostLeaveDialog"
    }

    SpeakingPeerDisplayNameDialog {
        anchors.fill: parent
        request: waiting.displayNameRequest
    }
}
