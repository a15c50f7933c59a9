import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core

// The router's own page for a location that leads nowhere. It names the location and offers the
// way back.
Rectangle {
    id: errorPage
    objectName: "routerErrorPage"

    property string location
    property string error

    readonly property string titleText: qsTrId("routerPageNotFound")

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
                objectName: "routerErrorTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: errorPage.titleText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 24
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
            }
            Label {
                objectName: "routerErrorLocation"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: errorPage.location
                textFormat: Text.PlainText
                // A location has no words to keep together.
                wrapMode: Text.WrapAnywhere
                font.pixelSize: 16
                color: VkTheme.palette.onSurfaceVariant
            }
            RouterWayBack {
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }
}
