import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading

// Teil 2's e-mail in one card: the subject, the sender, recipient and date lines (shown even
// when empty), and the body with the quoted thread, four lines until expanded.
VkScrollableContent {
    id: root

    property var teil

    // Whether the body is expanded; it stays while the pane lives.
    property bool expanded: false

    padding: 16

    ReadingPaneState {
        id: paneState
        teil: root.teil
    }

    Column {
        width: parent.width

        ReadingMatchCard {
            objectName: "readingEmail"
            width: parent.width

            Text {
                objectName: "readingEmailSubject"
                width: parent.width
                text: paneState.email.subject || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 18
                font.weight: 600
                color: VkTheme.palette.onSurface
            }
            Item {
                width: 1
                height: 4
            }
            Repeater {
                model: [
                    {id: "From", label: qsTrId("readingPaneFrom"), value: paneState.email.sender || ""},
                    {id: "To", label: qsTrId("readingPaneTo"), value: paneState.email.receiver || ""},
                    {id: "Date", label: qsTrId("readingPaneDate"), value: paneState.email.date || ""}
                ]

                Text {
                    required property var modelData
                    objectName: "readingEmail" + modelData.id
                    width: parent.width
                    text: modelData.label + ": " + modelData.value
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: VkTheme.palette.onSurfaceVariant
                }
            }
            Item {
                width: 1
                height: 4
            }
            Text {
                objectName: "readingEmailBody"
                width: parent.width
                text: paneState.email.body || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: root.expanded ? 100000 : 4
                elide: Text.ElideRight
                font.pixelSize: 15
                color: VkTheme.palette.onSurface
            }
            Item {
                width: parent.width
                height: expand.height

                VkIcon {
                    id: expand
                    objectName: "readingEmailExpand"
                    anchors.right: parent.right
                    icon: root.expanded ? "expand_less" : "expand_more"
                    size: 24
                    interactive: true
                    color: VkTheme.palette.onSurfaceVariant
                    tapAction: function() { root.expanded = !root.expanded; }
                }
            }
        }
    }
}
