import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The offer of the AI examiner while nobody has come: a sheet from the bottom. ask(answer)
// opens it; answer gets "keepWaiting", "trySivra", or null when it is closed another way.
// Place it at the page's root: it spans its parent's width at its bottom.
Popup {
    id: root

    property var pendingAnswer: null
    property string choice: ""

    function ask(answer) {
        pendingAnswer = typeof answer === "function" ? answer : null;
        choice = "";
        open();
    }
    function choose(value) {
        choice = value;
        close();
    }

    modal: true
    x: 0
    width: parent ? parent.width : 0
    // From the implicit height: placed by its height, the sheet opened before its text was laid
    // out and was then cut down to the strip that fitted below that first position.
    y: parent ? parent.height - implicitHeight : 0
    height: implicitHeight
    padding: 24
    bottomPadding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onClosed: {
        const answer = pendingAnswer;
        pendingAnswer = null;
        if (answer !== null)
            answer(choice === "" ? null : choice);
    }

    background: Rectangle {
        color: VkTheme.palette.surface
        radius: 16
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: Column {
        spacing: 12

        Text {
            objectName: "speakingPeerSivraPromptTitle"
            width: parent.width
            text: qsTrId("speakingPeerWaitingSivraPromptTitle")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.Bold
            color: VkTheme.palette.onSurface
        }
        Text {
            width: parent.width
            text: qsTrId("speakingPeerWaitingSivraPromptBody")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: VkTheme.palette.onSurfaceVariant
        }
        VkPrimaryButton {
            objectName: "speakingPeerKeepWaitingButton"
            width: parent.width
            label: qsTrId("speakingPeerKeepWaiting")
            onClicked: root.choose("keepWaiting")
        }
        VkSecondaryButton {
            objectName: "speakingPeerPracticeWithSivraButton"
            width: parent.width
            label: qsTrId("speakingPeerPracticeWithSivra")
            onClicked: root.choose("trySivra")
        }
    }
}
