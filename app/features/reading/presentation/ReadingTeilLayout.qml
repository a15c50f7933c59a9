import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Reading

// One reading Teil as two panes: side by side in equal widths with a divider, or behind two tabs
// when compact; the optional header ({instruction, cautionNote}, as readingInstructionHeader
// gives it) above both. Both panes stay loaded across tab switches and a change of `compact`, so
// what a pane expanded stays expanded.
Item {
    id: root

    property bool compact: false
    property string sourceTabLabel
    property string answersTabLabel
    property var header: null
    property Component sourcePane
    property Component answerPane
    // The panes made from them, for the owner to hand its inputs to; null until made.
    readonly property QtObject sourceItem: sourceLoader.item
    readonly property QtObject answerItem: answerLoader.item

    readonly property real side: 16

    ReadingExerciseInstructionHeader {
        id: headerView
        objectName: "readingInstructionHeader"
        x: root.side
        y: visible ? root.side : 0
        width: root.width - 2 * root.side
        instruction: root.header ? root.header.instruction : ""
        cautionNote: root.header ? root.header.cautionNote : ""
    }

    TabBar {
        id: tabs
        objectName: "readingTabs"
        visible: root.compact
        y: headerView.visible ? headerView.y + headerView.height + 8 : 0
        width: root.width
        height: visible ? implicitHeight : 0
        background: Rectangle {
            color: VkTheme.palette.scaffoldBackground
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: VkTheme.palette.outlineVariant
            }
        }

        Repeater {
            model: [root.sourceTabLabel, root.answersTabLabel]

            TabButton {
                id: tab
                required property string modelData
                required property int index
                objectName: index === 0 ? "readingSourceTab" : "readingAnswersTab"
                text: modelData
                contentItem: Text {
                    text: tab.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.pixelSize: 15
                    font.weight: tab.checked ? Font.DemiBold : Font.Normal
                    color: tab.checked ? VkTheme.palette.primary : VkTheme.palette.onSurfaceVariant
                }
                background: Rectangle {
                    color: "transparent"
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 3
                        visible: tab.checked
                        color: VkTheme.palette.primary
                    }
                }
            }
        }
    }

    Item {
        id: panes
        y: root.compact ? tabs.y + tabs.height : (headerView.visible ? headerView.y + headerView.height + 8 : 0)
        width: root.width
        height: root.height - y

        readonly property real half: (width - 1) / 2

        Loader {
            id: sourceLoader
            objectName: "readingSourcePane"
            visible: !root.compact || tabs.currentIndex === 0
            width: root.compact ? panes.width : panes.half
            height: panes.height
            sourceComponent: root.sourcePane
        }

        Rectangle {
            objectName: "readingPaneDivider"
            visible: !root.compact
            x: panes.half
            width: 1
            height: panes.height
            color: VkTheme.palette.outlineVariant
        }

        Loader {
            id: answerLoader
            objectName: "readingAnswerPane"
            visible: !root.compact || tabs.currentIndex === 1
            x: root.compact ? 0 : panes.half + 1
            width: root.compact ? panes.width : panes.half
            height: panes.height
            sourceComponent: root.answerPane
        }
    }
}
