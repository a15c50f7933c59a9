import QtQuick
import Vesk.Core
import Vesk.Ui

// What the examiner page shows instead of its setup when a start cannot go on: a refusal the
// learner can do something about (its text and "Retry"), or no connection (the empty state
// with its retry). Both lead out to the peer hub.
Item {
    id: root

    // The refusal's text id; empty shows the no-connection state.
    property string refusalText

    signal leaveRequested()
    signal retryRequested()
    signal partnerRequested()

    VkSecondaryButton {
        id: leave
        objectName: "speakingSivraGateLeave"
        compact: true
        label: qsTrId("speakingSivraLeave")
        onClicked: root.leaveRequested()
    }

    Item {
        anchors.top: leave.bottom
        anchors.bottom: partner.top
        width: parent.width

        Column {
            objectName: "speakingSivraRefusal"
            visible: root.refusalText !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 16
            Text {
                objectName: "speakingSivraRefusalText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.refusalText !== "" ? qsTrId(root.refusalText) : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 17
                color: VkTheme.palette.onSurface
            }
            VkPrimaryButton {
                objectName: "speakingSivraRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                label: qsTrId("speakingSivraRetry")
                onClicked: root.retryRequested()
            }
        }

        VkEmptyStateBody {
            objectName: "speakingSivraNoConnection"
            visible: root.refusalText === ""
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            reason: EmptyStateReason.NoConnection
            retryable: true
            onRetry: root.retryRequested()
        }
    }

    VkSecondaryButton {
        id: partner
        objectName: "speakingSivraGatePartner"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        label: qsTrId("speakingSivraPracticeWithPartner")
        onClicked: root.partnerRequested()
    }
}
