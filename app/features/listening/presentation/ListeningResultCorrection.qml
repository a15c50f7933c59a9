import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Listening
import Vesk.Sprachbausteine

// The listening result's correction: one row per question, bordered as wrong when the answer
// is wrong or missing, with the verdict chip when the key names the question.
Column {
    id: root

    // ListeningResultPageRules.correctionRows: {prompt, hasKey, correct, answer, key}.
    property var rows: []

    spacing: 12

    Repeater {
        model: root.rows || []
        onItemAdded: function(index, item) {
            item.width = Qt.binding(function() { return root.width; });
        }
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            objectName: "listeningResultRow_" + index
            height: rowContent.implicitHeight + 24
            radius: 12
            color: VkTheme.palette.surface
            border.width: 1
            border.color: modelData.correct ? VkTheme.palette.outline : VkTheme.withAlpha(VkTheme.palette.error, 0.35)

            Column {
                id: rowContent
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                Text {
                    width: parent.width
                    text: (row.index + 1) + ". " + row.modelData.prompt
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                }
                LuckentextGapReviewChip {
                    objectName: "listeningResultChip"
                    visible: row.modelData.hasKey
                    maxWidth: parent.width
                    isCorrect: row.modelData.correct
                    selectedText: ListeningResultPageRules.reviewLabel(row.modelData.answer, qsTrId("listeningAnswerTrue"),
                                                                       qsTrId("listeningAnswerFalse"))
                    correctText: ListeningResultPageRules.reviewLabel(row.modelData.key, qsTrId("listeningAnswerTrue"),
                                                                      qsTrId("listeningAnswerFalse"))
                    placeholder: "—"
                }
            }
        }
    }
}
