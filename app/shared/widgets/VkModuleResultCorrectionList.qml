import QtQuick
import Vesk.Core
import Vesk.Ui

// A result view's correction as rows of prompt, the learner's answer and, when wrong, the
// expected one (rows of {prompt, userAnswerLabel, expectedAnswerLabel, isCorrect}). Without
// rows it shows `emptyText` alone.
Column {
    id: root

    property var rows: []
    property string emptyText
    property color correctBorderColor: VkTheme.palette.outline
    property color wrongBorderColor: VkTheme.withAlpha(VkTheme.palette.error, 0.35)

    spacing: 12

    Text {
        objectName: "moduleResultCorrectionEmpty"
        visible: !root.rows || root.rows.length === 0
        width: parent.width
        text: root.emptyText
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: VkTheme.palette.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    Repeater {
        model: root.rows || []
        onItemAdded: function(index, item) {
            item.width = Qt.binding(function() { return root.width; });
        }
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            objectName: "moduleResultCorrectionRow_" + index
            height: rowTexts.implicitHeight + 24
            radius: 12
            color: VkTheme.palette.surface
            border.width: 1
            border.color: modelData.isCorrect ? root.correctBorderColor : root.wrongBorderColor

            Column {
                id: rowTexts
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 6
                Text {
                    width: parent.width
                    text: (row.index + 1) + ". " + row.modelData.prompt
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "moduleResultCorrectionAnswer"
                    width: parent.width
                    text: qsTrId("moduleResultYourAnswer") + ": " + row.modelData.userAnswerLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: row.modelData.isCorrect ? VkTheme.palette.onSurface : VkTheme.palette.error
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "moduleResultCorrectionExpected"
                    visible: !row.modelData.isCorrect
                    width: parent.width
                    text: qsTrId("moduleResultExpectedAnswer") + ": " + row.modelData.expectedAnswerLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: VkTheme.palette.primary
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
