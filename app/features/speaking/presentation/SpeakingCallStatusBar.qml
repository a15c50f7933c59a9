import QtQuick
import Vesk.Core
import Vesk.Ui

// The call's status: a microphone badge, whether the learner is heard, and the waveform.
Item {
    id: root

    property bool listening: false

    implicitHeight: Math.max(badge.height, texts.implicitHeight) + 16

    Rectangle {
        id: badge
        objectName: "speakingStatusBadge"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 56
        height: 56
        radius: 28
        color: root.listening ? VkTheme.palette.primary : VkTheme.palette.surfaceContainerHigh
        VkIcon {
            anchors.centerIn: parent
            icon: root.listening ? "mic" : "mic_off"
            size: 24
            color: root.listening ? VkTheme.palette.onPrimary : VkTheme.palette.onSurfaceVariant
        }
    }
    Column {
        id: texts
        anchors.left: badge.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            objectName: "speakingStatusText"
            width: parent.width
            text: root.listening ? qsTrId("speakingSivraListening") : qsTrId("speakingCallUnmuteMic")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
        SpeakingCallWaveform {
            objectName: "speakingStatusWaveform"
            width: parent.width
            active: root.listening
        }
    }
}
