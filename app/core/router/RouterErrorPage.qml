import QtQuick
import QtQuick.Controls.Basic

// The router's own page for a location that leads nowhere. It names the location.
Rectangle {
    id: errorPage
    objectName: "routerErrorPage"

    property string location
    property string error

    readonly property string titleText: qsTrId("routerPageNotFound")

    color: "#F6F7FB"

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12

        Label {
            objectName: "routerErrorTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: errorPage.titleText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 24
            font.weight: Font.Bold
            color: "#1B2A5C"
        }
        Label {
            objectName: "routerErrorLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: errorPage.location
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font.pixelSize: 16
            color: "#4A5578"
        }
    }
}
