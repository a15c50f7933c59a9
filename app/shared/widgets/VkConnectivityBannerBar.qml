import QtQuick
import Vesk.Core
import Vesk.Ui

// The strip VkConnectivityScope shows: offline in the secondary colour, back online in a fixed
// green. Announced to assistive technology as it appears.
Rectangle {
    id: root

    property bool offline: true

    implicitHeight: row.implicitHeight + 20
    color: offline ? VkTheme.palette.secondary : "#1FB814"

    readonly property color contentColor: offline ? VkTheme.palette.onSecondary : "white"
    readonly property string message: offline ? qsTrId("connectivityOffline") : qsTrId("connectivityBackOnline")

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    Row {
        id: row
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 32
        spacing: 10

        VkIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: root.offline ? "cloud_off" : "cloud_done"
            size: 20
            color: root.contentColor
        }
        Text {
            objectName: "vkConnectivityBannerText"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 30
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: root.contentColor
        }
    }
}
