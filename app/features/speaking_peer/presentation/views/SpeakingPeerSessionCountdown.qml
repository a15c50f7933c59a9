import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.SpeakingPeer

// The remaining time of a room with a timer icon: "10:00" while the room gave no expiry, "59 s"
// in the last minute. Ticks every second for as long as it is shown.
Row {
    id: root

    // A date-time, or null (the default): the room gave no expiry.
    property alias expiresAt: countdown.expiresAt
    property color textColor: VkTheme.palette.onSurface
    property int fontPixelSize: 15
    property int fontWeight: Font.DemiBold
    property color iconColor: VkTheme.palette.onSurfaceVariant
    readonly property alias state: countdown

    spacing: 6

    SpeakingPeerSessionCountdownState {
        id: countdown
    }

    VkIcon {
        anchors.verticalCenter: parent.verticalCenter
        icon: "timer"
        size: 16
        color: root.iconColor
    }

    Text {
        objectName: "speakingPeerCountdownText"
        anchors.verticalCenter: parent.verticalCenter
        text: countdown.text
        textFormat: Text.PlainText
        font.pixelSize: root.fontPixelSize
        font.weight: root.fontWeight
        color: root.textColor
    }
}
