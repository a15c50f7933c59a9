import QtQuick
import Vesk.Core
import Vesk.Ui

// The pulsing "searching" disc with its label below.
Column {
    id: root

    property string label
    property color accentColor: VkTheme.palette.primary

    spacing: 16

    Rectangle {
        id: disc
        objectName: "speakingPeerWaitingIndicatorDisc"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 120
        height: 120
        radius: 60
        color: Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.12)

        VkIcon {
            anchors.centerIn: parent
            icon: "person_search"
            size: 60
            color: root.accentColor
        }

        SequentialAnimation on opacity {
            loops: Animation.Infinite
            NumberAnimation { from: 0.35; to: 1.0; duration: 1400; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1.0; to: 0.35; duration: 1400; easing.type: Easing.InOutQuad }
        }
    }

    Text {
        objectName: "speakingPeerWaitingIndicatorLabel"
        width: Math.max(implicitWidth, disc.width)
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: VkTheme.palette.onSurface
    }
}
