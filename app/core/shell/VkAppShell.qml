import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core

// The shell's frame. Stand-in until the responsive shell is built: a plain column of the 14
// branches beside the branch content.
Item {
    id: appShell
    objectName: "vkAppShell"

    property RouterShell shell
    property Item content

    readonly property var branchNames: ["home", "listening", "speaking", "speakingPeer", "reading", "writing",
        "sprachbausteine", "reglages", "exams", "examDay", "speakingSivraLive", "ueben", "prepTipsList", "enrich"]

    Rectangle {
        id: rail
        width: 200
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        color: "#002A42"

        Column {
            anchors { fill: parent; margins: 8 }
            spacing: 2
            Repeater {
                model: appShell.branchNames
                onItemAdded: (index, item) => item.shell = Qt.binding(() => appShell.shell)
                delegate: Button {
                    id: branchButton
                    required property string modelData
                    required property int index
                    property RouterShell shell: null
                    objectName: "shellBranch" + index
                    width: parent.width
                    text: modelData
                    flat: true
                    highlighted: shell !== null && shell.currentIndex === index
                    onClicked: if (shell) shell.goBranch(index)
                    contentItem: Label {
                        text: branchButton.text
                        textFormat: Text.PlainText
                        color: branchButton.highlighted ? "#FFC857" : "#FFFFFF"
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    Item {
        id: contentArea
        anchors { left: rail.right; right: parent.right; top: parent.top; bottom: parent.bottom }
    }

    onContentChanged: placeContent()
    Component.onCompleted: placeContent()

    function placeContent() {
        if (!content)
            return
        content.parent = contentArea
        content.anchors.fill = contentArea
    }
}
