import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The question before leaving a room or a call. ask(answer) opens it and calls answer(true) only
// for the leave button; cancel, Escape and a tap outside answer false. Each opening answers once.
// Place it at the page's root: it centres itself on its parent.
Dialog {
    id: root

    property var pendingAnswer: null
    property bool asking: false

    signal answered(bool leave)

    function ask(answer) {
        pendingAnswer = typeof answer === "function" ? answer : null;
        asking = true;
        open();
    }

    function finish(leave) {
        if (!asking)
            return;
        const answer = pendingAnswer;
        pendingAnswer = null;
        asking = false;
        close();
        if (answer !== null)
            answer(leave);
        answered(leave);
    }

    anchors.centerIn: parent
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    topPadding: 24
    bottomPadding: 12

    // Closed by Escape or a tap outside: that answers false.
    onClosed: finish(false)

    background: Rectangle {
        radius: 24
        color: VkTheme.palette.surfaceContainerHigh
    }

    header: null

    contentItem: Column {
        spacing: 16

        Text {
            objectName: "speakingPeerLeaveTitle"
            width: parent.width
            text: qsTrId("speakingPeerLeaveTitle")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }

        Text {
            objectName: "speakingPeerLeaveMessage"
            width: parent.width
            text: qsTrId("speakingPeerLeaveMessage")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            lineHeight: 1.2
            color: VkTheme.palette.onSurfaceVariant
        }

        Flow {
            width: parent.width
            layoutDirection: Qt.RightToLeft
            spacing: 8

            VkTertiaryButton {
                objectName: "speakingPeerLeaveConfirm"
                label: qsTrId("speakingPeerLeaveAction")
                foregroundColor: VkTheme.palette.error
                onClicked: root.finish(true)
            }

            VkTertiaryButton {
                objectName: "speakingPeerLeaveCancel"
                label: qsTrId("speakingPeerCancel")
                onClicked: root.finish(false)
            }
        }
    }
}
