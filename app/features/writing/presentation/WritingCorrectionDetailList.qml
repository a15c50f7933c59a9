import QtQuick
import Vesk.Core
import Vesk.Ui

// The errors of a correction (WritingCorrectionItem list), one card each: its kind, the
// original and the corrected words, and the explanation. Nothing without errors.
Column {
    id: root

    property var corrections: []

    visible: corrections && corrections.length > 0
    spacing: 12

    Text {
        width: parent.width
        text: qsTrId("writingResultErrorsInDetail")
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.Bold
        color: VkTheme.palette.onSurface
        wrapMode: Text.Wrap
    }

    Repeater {
        model: root.corrections || []
        onItemAdded: function(index, item) {
            item.width = Qt.binding(function() { return root.width; });
        }
        delegate: Rectangle {
            id: card
            required property var modelData
            required property int index
            readonly property string errorType: modelData.errorType !== undefined && modelData.errorType !== null
                                                ? String(modelData.errorType) : ""
            readonly property string explanation: modelData.explanation !== undefined && modelData.explanation !== null
                                                  ? String(modelData.explanation) : ""
            objectName: "writingResultError_" + index
            height: texts.implicitHeight + 24
            radius: 12
            color: VkTheme.palette.surface
            border.width: 1
            border.color: VkTheme.palette.outlineVariant

            Column {
                id: texts
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 4
                Text {
                    objectName: "writingResultErrorType"
                    visible: card.errorType.trim() !== ""
                    width: parent.width
                    text: card.errorType
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.secondary
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "writingResultErrorLine"
                    width: parent.width
                    text: card.modelData.original + " → " + card.modelData.corrected
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "writingResultErrorExplanation"
                    visible: card.explanation.trim() !== ""
                    width: parent.width
                    text: card.explanation
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: VkTheme.palette.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
