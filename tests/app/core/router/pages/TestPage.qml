import QtQuick

// A page for the router view tests: it shows and exposes what its builder gave it.
Rectangle {
    property string title
    property string detail

    objectName: "page:" + title
    color: "white"

    Text {
        anchors.centerIn: parent
        text: parent.title + " " + parent.detail
        textFormat: Text.PlainText
    }
}
