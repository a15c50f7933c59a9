import QtQuick
import QtQuick.Controls.Basic

// The application's root page.
Rectangle {
    id: root
    objectName: "veskRoot"
    anchors.fill: parent
    color: "#F6F7FB"

    Column {
        anchors.centerIn: parent
        spacing: 12

        Label {
            objectName: "appTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Kolvani"
            textFormat: Text.PlainText
            font.pixelSize: 48
            font.weight: Font.Bold
            color: "#1B2A5C"
        }
        Label {
            objectName: "appSubtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Vesk B1 · Hören · Lesen · Sprachbausteine · Schreiben · Sprechen"
            textFormat: Text.PlainText
            font.pixelSize: 18
            color: "#4A5578"
        }
    }
}
