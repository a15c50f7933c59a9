import QtQuick
import Vesk.Core
import Vesk.Ui

// A small camera picture of the learner with a placeholder that follows its height: the icon
// and the label from 36 high, the small icon alone below that.
Item {
    id: root

    property var cameraController: null
    property bool cameraOn: false
    property string cameraOffLabel
    // Set by its one user; the panel does not read it.
    property bool compact: false

    readonly property bool showPreview: cameraOn && cameraController !== null && cameraController !== undefined
        && cameraController.initialized === true
    readonly property bool tall: height >= 36

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: VkTheme.palette.surfaceContainerHighest
    }

    Item {
        objectName: "speakingLocalCameraPreview"
        anchors.fill: parent
        visible: root.showPreview
    }

    Item {
        anchors.fill: parent
        anchors.margins: 4
        visible: !root.showPreview

        Column {
            id: placeholder
            objectName: "speakingLocalCameraPlaceholder"
            anchors.centerIn: parent
            spacing: 4
            // Scaled down when it does not fit.
            scale: Math.min(1, parent.height / Math.max(1, implicitHeight), parent.width / Math.max(1, implicitWidth))
            VkIcon {
                objectName: "speakingLocalCameraIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                icon: "videocam_off"
                size: root.tall ? 40 : 20
                color: VkTheme.palette.onSurfaceVariant
            }
            Text {
                objectName: "speakingLocalCameraLabel"
                visible: root.tall
                width: Math.max(60, Math.min(220, root.width - 8))
                text: root.cameraOffLabel
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 11
                color: VkTheme.palette.onSurfaceVariant
            }
        }
    }
}
