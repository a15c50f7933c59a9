import QtQuick
import Vesk.Core
import Vesk.Ui

// Whether the block's answers are saved (on the server, on the way, or only on this device), and
// how much is answered.
Item {
    id: root

    // "saved", "saving", "pending" (a save follows shortly), "offline" (kept on the device until
    // a save goes through) or "refused" (the block takes no more answers: kept on the device alone).
    property string saveState: "saved"
    property string counter

    implicitHeight: Math.max(20, stateText.height, counterText.height)

    Item {
        id: iconSlot
        width: 16
        height: 16
        anchors.verticalCenter: parent.verticalCenter

        VkIcon {
            anchors.centerIn: parent
            visible: root.saveState === "saved"
            icon: "check"
            size: 16
            color: VkTheme.palette.primary
        }
        VkSpinner {
            anchors.centerIn: parent
            visible: root.saveState === "saving"
            width: 14
            height: 14
            strokeWidth: 2
            color: VkTheme.palette.primary
        }
        VkIcon {
            anchors.centerIn: parent
            visible: root.saveState === "refused"
            icon: "error"
            size: 16
            color: VkTheme.palette.error
        }
        VkIcon {
            anchors.centerIn: parent
            visible: root.saveState === "pending" || root.saveState === "offline"
            icon: "hourglass_empty"
            size: 16
            color: VkTheme.palette.onSurfaceVariant
        }
    }

    Text {
        id: stateText
        objectName: "examSaveStripText"
        x: iconSlot.width + 8
        width: parent.width - x - counterText.width - 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.saveState === "saving" || root.saveState === "pending" ? qsTrId("examDaySaving")
            : root.saveState === "offline" ? qsTrId("examDaySavedOnDevice")
            : root.saveState === "refused" ? qsTrId("examDayKeptOnDeviceOnly") : qsTrId("examDaySaved")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 12
        color: VkTheme.palette.onSurfaceVariant
    }

    Text {
        id: counterText
        objectName: "examSaveStripCounter"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.counter
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: VkTheme.palette.onSurface
    }
}
