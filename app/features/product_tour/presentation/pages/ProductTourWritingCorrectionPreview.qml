pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Core

// Stands in for the writing module's correction result page in its embedded form until that page
// exists: the sample correction's score, feedback, corrected text with its changes, and the list
// of corrections. Every text is shown as plain text.
Rectangle {
    id: root

    property var correction

    implicitHeight: column.implicitHeight + 32
    height: implicitHeight
    radius: 12
    color: VkTheme.palette.surface
    border.color: VkTheme.palette.outlineVariant

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 10

        Text {
            objectName: "productTourWritingScore"
            width: parent.width
            text: root.correction && root.correction.score !== undefined ? root.correction.score + " %" : ""
            textFormat: Text.PlainText
            font.pixelSize: 28
            font.weight: Font.Bold
            color: VkTheme.palette.primary
        }
        Text {
            objectName: "productTourWritingFeedback"
            width: parent.width
            text: root.correction && root.correction.feedback ? root.correction.feedback : ""
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: VkTheme.palette.onSurface
            wrapMode: Text.WordWrap
        }
        // The corrected text with its changes: removed words struck through, added ones marked.
        Flow {
            objectName: "productTourWritingDiff"
            width: parent.width
            spacing: 0

            Repeater {
                model: root.correction ? root.correction.diff : []
                delegate: Text {
                    required property var modelData
                    text: modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    rightPadding: modelData.op === "delete" ? 4 : 0
                    font.strikeout: modelData.op === "delete"
                    font.weight: modelData.op === "insert" ? Font.DemiBold : Font.Normal
                    color: modelData.op === "delete" ? VkTheme.palette.error
                         : modelData.op === "insert" ? VkTheme.palette.tertiary : VkTheme.palette.onSurface
                }
            }
        }
        Repeater {
            model: root.correction ? root.correction.corrections : []
            delegate: Text {
                required property var modelData
                width: column.width
                text: modelData.original + " → " + modelData.corrected
                      + (modelData.explanation ? " · " + modelData.explanation : "")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.WordWrap
            }
        }
    }
}
