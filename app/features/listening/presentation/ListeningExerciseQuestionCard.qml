pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Listening

// One numbered listening question: its prompt, then the answer chips while answering, or the
// review chip once reviewed and the key is known. Without an answer action no chips are shown.
Rectangle {
    id: root

    property int number: 1
    // A ListeningQuestion.
    property var question
    property bool reviewed: false
    // The learner's answer and the key's, or null.
    property var answer: null
    property var expected: null
    property string plusLabel
    property string minusLabel
    property string placeholder: "—"
    // A function(optionId), or null.
    property var answerAction: null

    readonly property bool hasAnswer: answer !== undefined && answer !== null
    readonly property bool hasExpected: expected !== undefined && expected !== null

    objectName: "listeningQuestionCard"
    implicitHeight: line.implicitHeight + 28
    radius: 12
    color: VkTheme.palette.surface
    border.width: 1
    border.color: VkTheme.palette.outlineVariant

    Row {
        id: line
        x: 14
        y: 14
        width: root.width - 28
        spacing: 12

        Rectangle {
            objectName: "listeningQuestionBadge"
            width: 30
            height: 30
            radius: 15
            color: VkTheme.withAlpha(VkTheme.palette.primary, 0.12)

            Text {
                anchors.centerIn: parent
                text: root.number
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Bold
                color: VkTheme.palette.primary
            }
        }

        Column {
            width: parent.width - 30 - parent.spacing
            spacing: 10

            Text {
                objectName: "listeningQuestionPrompt"
                width: parent.width
                topPadding: 5
                text: root.question ? root.question.prompt : ""
                textFormat: Text.PlainText
                font.pixelSize: 15
                color: VkTheme.palette.onSurface
                wrapMode: Text.Wrap
            }

            ListeningAnswerReviewChip {
                visible: root.reviewed && root.hasExpected
                maxWidth: line.width - 42
                correct: root.hasAnswer && ListeningWidgetRules.isCorrect(root.answer, root.expected)
                answer: root.answer
                expected: root.expected
                plusLabel: root.plusLabel
                minusLabel: root.minusLabel
                placeholder: root.placeholder
            }

            ListeningPlusMinusSelector {
                visible: !root.reviewed && typeof root.answerAction === "function"
                width: parent.width
                selectedId: root.hasAnswer ? String(root.answer) : ""
                hasSelection: root.hasAnswer
                options: ListeningWidgetRules.optionsFor(root.question, root.minusLabel, root.plusLabel)
                callback: root.answerAction
            }
        }
    }
}
