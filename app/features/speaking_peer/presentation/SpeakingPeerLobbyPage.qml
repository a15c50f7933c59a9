import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.SpeakingPeer

// The search for a random partner: it starts when the page opens, shows that it is looking, and
// opens the call once the server has matched the learner. A room id from a partner can be typed
// instead. Every way out (back arrow, "Cancel search", the back action) withdraws the search
// before the page closes.
Rectangle {
    id: page
    objectName: "speakingPeerLobbyPage"

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real sideMargin: VkLayout.isMobile(layoutWidth) ? 16 : 24
    readonly property var lobbyState: lobby.state
    property bool joining: false
    property bool leaving: false
    // The search's keys that have a text here; any other key shows the generic one.
    readonly property var messageIds: ["speakingPeerAuthRequired", "speakingPeerLobbyFull",
        "speakingPeerLobbySearchExpired", "speakingPeerLobbyConnectionFailed", "speakingPeerDisplayNameRequired",
        "speakingPeerLobbyDisplayNameTooLong", "speakingPeerLobbyDisplayNameNoDigits", "speakingPeerCodeRequired",
        "speakingPeerInvalidCode", "speakingPeerSignalingUnauthorized", "errorGeneric"]

    color: VkTheme.palette.scaffoldBackground
    focus: true

    SpeakingPeerLobbyNotifier {
        id: lobby
        onLeaveFinished: RootNavigator.router.popPageOf(page)
        onSivraChosen: RootNavigator.router.pushNamed("speakingSivraLive")
        onSivraPromptRequested: sivraAfterFrame.start()
        onJoinFinished: page.joining = false
    }

    // One step after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: lobby.start(qsTrId("speakingPeerDemoModeLabel"))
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
    function leave() {
        if (leaving)
            return;
        leaving = true;
        lobby.leave();
    }
    function joinWithCode() {
        if (joining)
            return;
        joining = true;
        lobby.joinCode(roomIdField.text.trim());
    }
    function offerSivra() {
        sivraSheet.ask(function(answer) {
            if (answer === "trySivra")
                lobby.chooseSivra();
        });
    }

    // The page is never popped by the back action itself: the search is withdrawn first.
    Shortcut {
        sequences: ["Esc", "Back", "Alt+Left", "Ctrl+["]
        enabled: !sivraSheet.visible
        onActivated: page.leave()
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: page.leave()
    }

    VkModuleAppBar {
        id: appBar
        objectName: "speakingPeerLobbyAppBar"
        anchors.top: parent.top
        width: parent.width
        title: qsTrId("speakingPeerFindPartnerTitle")
        onBack: page.leave()
    }

    VkScrollableContent {
        id: scroll
        objectName: "speakingPeerLobbyScroll"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Column {
            id: content
            readonly property real columnWidth: Math.min(scroll.width - 2 * page.sideMargin, 560)
            x: (scroll.width - columnWidth) / 2
            width: columnWidth
            topPadding: 8
            bottomPadding: 24
            spacing: 16

            Text {
                objectName: "speakingPeerLobbyIntro"
                width: parent.width
                text: qsTrId("speakingPeerJoinIntro")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: VkTheme.palette.onSurfaceVariant
            }
            VkTextField {
                id: roomIdField
                objectName: "speakingPeerLobbyRoomIdField"
                width: parent.width
                maximumWidth: parent.width
                label: qsTrId("speakingPeerRoomIdLabel")
                hint: qsTrId("speakingPeerRoomIdHint")
                prefixIcon: "vpn_key"
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase
                enabled: !page.joining
                errorText: page.lobbyState.hasError ? page.messageFor(page.lobbyState.errorMessageKeyText) : ""
                onAccepted: page.joinWithCode()
            }
            VkPrimaryButton {
                objectName: "speakingPeerLobbyJoinButton"
                width: parent.width
                label: qsTrId("speakingPeerJoinSession")
                isLoading: page.joining
                enabled: !page.joining
                onClicked: page.joinWithCode()
            }

            // The search, centred in the height that is left.
            Item {
                objectName: "speakingPeerLobbySearchArea"
                width: parent.width
                height: Math.max(searchBox.implicitHeight + 32, scroll.height - y - content.bottomPadding
                                 - (cancelButton.visible ? cancelButton.height + content.spacing : 0))

                Column {
                    id: searchBox
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 16

                    SpeakingPeerWaitingIndicator {
                        objectName: "speakingPeerLobbyIndicator"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(parent.width, 320)
                        visible: page.lobbyState.isSearching
                        label: qsTrId("speakingPeerLookingForPartner")
                        accentColor: VkTheme.palette.primary
                    }
                    VkSecondaryButton {
                        objectName: "speakingPeerLobbySearchAgainButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(parent.width, 320)
                        visible: !page.lobbyState.isSearching
                        label: qsTrId("speakingPeerSearchAgain")
                        leadingIcon: "refresh"
                        onClicked: lobby.search(qsTrId("speakingPeerDemoModeLabel"))
                    }
                }
            }

            VkSecondaryButton {
                id: cancelButton
                objectName: "speakingPeerLobbyCancelButton"
                width: parent.width
                visible: page.lobbyState.isSearching
                label: qsTrId("speakingPeerCancelSearch")
                onClicked: page.leave()
            }
        }
    }

    SpeakingPeerWaitingSivraPromptSheet {
        id: sivraSheet
        objectName: "speakingPeerLobbySivraPromptSheet"
    }
}
