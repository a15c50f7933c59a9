import QtQuick
import QtQuick.Controls.Basic

// Stands in for a page whose feature is not built yet: it names the page and lists the
// arguments the route gave it.
Rectangle {
    id: placeholder
    objectName: "routePlaceholderPage"

    property string pageName
    property var pageArguments: ({})

    readonly property var argumentLines: {
        const lines = []
        for (const key in pageArguments) {
            const value = pageArguments[key]
            lines.push(key + " = " + (value === undefined || value === null ? "—" : JSON.stringify(value)))
        }
        return lines
    }

    color: "#F6F7FB"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 640)
        spacing: 10

        Label {
            objectName: "placeholderPageName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: placeholder.pageName
            textFormat: Text.PlainText
            font.pixelSize: 28
            font.weight: Font.Bold
            color: "#002A42"
            wrapMode: Text.WrapAnywhere
        }
        Repeater {
            model: placeholder.argumentLines
            delegate: Label {
                required property string modelData
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                textFormat: Text.PlainText
                font.pixelSize: 15
                color: "#4A5578"
                wrapMode: Text.WrapAnywhere
            }
        }
    }
}
