import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core

// The shell's frame. Stand-in until the responsive shell is built: a plain column of the 14
// branches beside the branch content, from 800 px of width; narrower windows give the page the
// whole width (the pages' own back buttons lead on).
Item {
    id: appShell
    objectName: "vkAppShell"

    property RouterShell shell
    property Item content

    readonly property var branchNames: ["home", "listening", "speaking", "speakingPeer", "reading", "writing",
        "sprachbausteine", "reglages", "exams", "examDay", "speakingSivraLive", "ueben", "prepTipsList", "enrich"]

    Rectangle {
        id: rail
        visible: appShell.width >= 800
        width: visible ? 200 : 0
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        color: "#002A42"

        Flickable {
            anchors { fill: parent; margins: 8 }
            contentHeight: branchColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

        Column {
            id: branchColumn
            width: parent.width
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
                    // Null while the delegate is taken down.
                    width: parent ? parent.width : 0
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
