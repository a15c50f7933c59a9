import QtQuick
import Vesk.Core
import Vesk.Ui

// A failed load on an exam-day screen: the message and a retry button, centred.
Item {
    id: root

    property string message
    property string retryLabel
    signal retry()

    Column {
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 480)
        spacing: 8

        Text {
            objectName: "examDayErrorMessage"
            width: parent.width
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
            color: VkTheme.palette.onSurface
        }
        VkTertiaryButton {
            objectName: "examDayErrorRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            label: root.retryLabel
            onClicked: root.retry()
        }
    }
}
