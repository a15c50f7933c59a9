import QtQuick
import Vesk.Core
import Vesk.Ui

// The time left of a block: primary colours, or the error colours with an hourglass in its last
// five minutes. Screen readers hear the time left, and that it is short.
Rectangle {
    id: root

    property string countdown
    property bool low: false

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 12
    radius: 24
    color: low ? VkTheme.palette.errorContainer : VkTheme.palette.primaryContainer
    Behavior on color { ColorAnimation { duration: 150 } }

    Accessible.role: Accessible.StaticText
    Accessible.name: low ? qsTrId("examDayTimeLow") + ". " + countdown : qsTrId("examDayTimeLeft").arg(countdown)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        VkIcon {
            objectName: "examTimePillIcon"
            anchors.verticalCenter: parent.verticalCenter
            icon: root.low ? "hourglass_empty" : "timer"
            size: 16
            color: root.low ? VkTheme.palette.onErrorContainer : VkTheme.palette.onPrimaryContainer
        }
        Text {
            objectName: "examTimePillText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.countdown
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.Bold
            color: root.low ? VkTheme.palette.onErrorContainer : VkTheme.palette.onPrimaryContainer
        }
    }
}
