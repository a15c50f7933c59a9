import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.SpeakingPeer

// The display-name dialog over the whole page while a request is open: a tap outside does not
// close it; Cancel answers nothing, Continue submits the name under the request's rule.
Item {
    id: root
    objectName: "speakingPeerDisplayNameDialog"

    property SpeakingPeerDisplayNameRequest request: null

    visible: request !== null
    z: 100

    onRequestChanged: {
        if (request) {
            field.text = request.initialName;
            field.input.forceActiveFocus();
        }
    }

    function submit() {
        if (root.request)
            root.request.submit(field.text);
    }

    Rectangle {
        anchors.fill: parent
        color: VkTheme.palette.scrim
        opacity: 0.45
    }
    // Holds every click and wheel outside the card.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: function(wheel) { wheel.accepted = true; }
    }

    Rectangle {
        objectName: "speakingPeerDisplayNameCard"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 440)
        height: content.implicitHeight + 48
        radius: 24
        color: VkTheme.palette.surfaceContainerHigh

        Column {
            id: content
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            Text {
                objectName: "speakingPeerDisplayNameTitle"
                width: parent.width
                text: qsTrId("speakingPeerDisplayNameTitle")
                textFormat: Text.PlainText
                font.pixelSize: 22
                color: VkTheme.palette.onSurface
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "speakingPeerDisplayNameMessage"
                width: parent.width
                text: qsTrId("speakingPeerDisplayNameMessage")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            VkTextField {
                id: field
                objectName: "speakingPeerDisplayNameField"
                width: parent.width
                maximumWidth: parent.width
                label: qsTrId("speakingPeerDisplayNameLabel")
                hint: qsTrId("speakingPeerDisplayNameHint")
                errorText: root.request && root.request.errorTextId !== "" ? qsTrId(root.request.errorTextId) : ""
                onTextEdited: if (root.request) root.request.clearError()
                onAccepted: root.submit()
            }
            Row {
                anchors.right: parent.right
                spacing: 8

                VkTertiaryButton {
                    objectName: "speakingPeerDisplayNameCancel"
                    label: qsTrId("speakingPeerCancel")
                    onClicked: if (root.request) root.request.cancel()
                }
                VkTertiaryButton {
                    objectName: "speakingPeerDisplayNameContinue"
                    label: qsTrId("speakingPeerContinue")
                    onClicked: root.submit()
                }
            }
        }
    }
}
