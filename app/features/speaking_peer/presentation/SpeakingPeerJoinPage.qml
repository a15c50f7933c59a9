import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.SpeakingPeer

// Joining a partner's room: by the room id a link carried (at once; a later link is followed the
// same way), by one pasted into the field, or, given none, by a random-partner search that runs
// while the page is shown (and again after a room refused the learner). The page says that it
// searches only while its search runs. The page is left only through its back arrow, the cancel
// button or the back action, which end the search first.
Rectangle {
    id: page
    objectName: "speakingPeerJoinPage"

    // From the route's "roomId"; empty when the hub opened the page.
    property var roomId: null

    readonly property string givenRoomId: roomId ? String(roomId).trim() : ""
    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real sideMargin: VkLayout.isMobile(layoutWidth) ? 16 : 24

    color: VkTheme.palette.scaffoldBackground
    focus: true

    SpeakingPeerJoinNotifier {
        id: joining
        pageRoomId: page.givenRoomId
        onCloseRequested: RootNavigator.router.popPageOf(page)
        onSivraPromptRequested: sivraAfterFrame.start()
        onAskingToLeaveHostedRoomChanged: {
            if (askingToLeaveHostedRoom)
                hostedRoomDialog.open();
        }
    }

    // One step after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: joining.open(page.givenRoomId, qsTrId("speakingPeerDemoModeLabel"))
    }

    Timer {
        id: sivraAfterFrame
        interval: 0
        onTriggered: sivraSheet.ask(function(answer) {
            joining.answerSivraPrompt(answer === null ? "" : answer);
        })
    }

    // The page never pops by itself: the back action leaves through the notifier.
    Shortcut {
        sequences: ["Esc", "Back", "Alt+Left", "Ctrl+["]
        enabled: !sivraSheet.visible && !hostedRoomDialog.visible
        onActivated: joining.leave()
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: joining.leave()
    }

    Rectangle {
        id: appBar
        objectName: "speakingPeerJoinAppBar"
        width: parent.width
        height: 56
        color: VkTheme.palette.surface

        AbstractButton {
            id: backButton
            objectName: "speakingPeerJoinBackButton"
            x: page.sideMargin - 8
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            hoverEnabled: true
            Accessible.name: qsTrId("speakingPeerHostBackLabel")
            onClicked: joining.leave()
            background: Rectangle {
                radius: 22
                color: VkTheme.palette.onSurface
                opacity: backButton.pressed ? 0.12 : (backButton.hovered ? 0.08 : 0)
            }
            contentItem: VkIcon {
                icon: "arrow_back"
                size: 24
                color: VkTheme.palette.onSurface
            }
        }
        Text {
            objectName: "speakingPeerJoinTitle"
            anchors.left: backButton.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: page.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("speakingPeerJoinTitle")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
    }

    VkScrollableContent {
        id: scroll
        objectName: "speakingPeerJoinScroll"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Column {
            id: content
            // A readable column on wide windows.
            width: Math.min(scroll.width - 2 * page.sideMargin, 720)
            x: (scroll.width - width) / 2
            topPadding: 16
            bottomPadding: 24
            spacing: 16

            Text {
                objectName: "speakingPeerJoinIntro"
                width: parent.width
                text: qsTrId("speakingPeerJoinIntro")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: VkTheme.palette.onSurfaceVariant
            }
            VkTextField {
                id: codeField
                objectName: "speakingPeerJoinRoomIdField"
                width: parent.width
                maximumWidth: parent.width
                text: page.givenRoomId
                label: qsTrId("speakingPeerRoomIdLabel")
                hint: qsTrId("speakingPeerRoomIdHint")
                prefixIcon: "vpn_key"
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
                enabled: !joining.busy
                errorText: joining.fieldErrorTextId !== "" ? qsTrId(joining.fieldErrorTextId) : ""
                onTextEdited: text => joining.updateRoomId(text)
                onAccepted: joining.joinWithCode(codeField.text)
            }
            VkPrimaryButton {
                objectName: "speakingPeerJoinSessionButton"
                width: parent.width
                label: qsTrId("speakingPeerJoinSession")
                isLoading: joining.busy
                enabled: !joining.busy
                onClicked: joining.joinWithCode(codeField.text)
            }

            // The search, in the height that is left.
            Item {
                width: parent.width
                height: Math.max(indicator.implicitHeight + 32,
                    scroll.height - y - content.spacing - cancelButton.height - content.bottomPadding)
                SpeakingPeerWaitingIndicator {
                    id: indicator
                    objectName: "speakingPeerJoinWaitingIndicator"
                    anchors.centerIn: parent
                    visible: joining.searchShown
                    width: parent.width
                    label: qsTrId("speakingPeerLookingForPartner")
                    accentColor: VkTheme.palette.primary
                }
            }
            VkSecondaryButton {
                id: cancelButton
                objectName: "speakingPeerJoinCancelSearchButton"
                width: parent.width
                visible: joining.searchShown
                label: qsTrId("speakingPeerCancelSearch")
                onClicked: joining.leave()
            }
        }
    }

    SpeakingPeerWaitingSivraPromptSheet {
        id: sivraSheet
        objectName: "speakingPeerJoinSivraPromptSheet"
    }

    // A link would give up the room the learner hosts: asked first.
    Dialog {
        id: hostedRoomDialog
        objectName: "speakingPeerJoinLeaveHostedRoomDialog"
        property bool answered: false
        anchors.centerIn: parent
        width: Math.min(420, page.width - 32)
        modal: true
        closePolicy: Popup.CloseOnEscape
        padding: 24
        bottomPadding: 12
        onOpened: answered = false
        onClosed: {
            if (!answered)
                joining.answerLeaveHostedRoom(false);
        }
        function answer(leave) {
            answered = true;
            close();
            joining.answerLeaveHostedRoom(leave);
        }
        background: Rectangle {
            radius: 24
            color: VkTheme.palette.surfaceContainerHigh
        }
        contentItem: Column {
            spacing: 16
            Text {
                width: parent.width
                text: qsTrId("speakingPeerLeaveHostedRoomTitle")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }
            Text {
                width: parent.width
                text: qsTrId("speakingPeerLeaveHostedRoomMessage")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: VkTheme.palette.onSurfaceVariant
            }
            Flow {
                width: parent.width
                layoutDirection: Qt.RightToLeft
                spacing: 8
                VkTertiaryButton {
                    objectName: "speakingPeerJoinLeaveHostedRoomConfirm"
                    label: qsTrId("speakingPeerLeaveHostedRoomAction")
                    foregroundColor: VkTheme.palette.error
                    onClicked: hostedRoomDialog.answer(true)
                }
                VkTertiaryButton {
                    objectName: "speakingPeerJoinStayInHostedRoom"
                    label: qsTrId("speakingPeerStayInHostedRoom")
                    onClicked: hostedRoomDialog.answer(false)
                }
            }
        }
    }

    SpeakingPeerDisplayNameDialog {
        anchors.fill: parent
        request: joining.displayNameRequest
    }
}
