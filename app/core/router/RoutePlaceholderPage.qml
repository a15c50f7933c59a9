import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core

// Stands in for a page whose feature is not built yet: it says so in the learner's language and
// offers the way back. `pageName` and `pageArguments` keep what the route gave it, for tests.
Rectangle {
    id: placeholder
    objectName: "routePlaceholderPage"

    property string pageName
    property var pageArguments: ({})

    color: VkTheme.palette.scaffoldBackground

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 560)
            spacing: 16

            Label {
                objectName: "routePlaceholderTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("routePlaceholderTitle")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 24
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("routePlaceholderBody")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 15
                color: VkTheme.palette.onSurfaceVariant
            }
            RouterWayBack {
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }
}
