import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// A gap-filling question: the label, the gap sentence and one field. The page owns the text
// (it reads every edit) and the verdict; Enter in the field asks the page to check (`submitted`).
GrammarAnswerFxCard {
    id: root

    property string prompt
    property string text
    property bool inputEnabled: true
    property string label
    property string hint
    property var explanationText
    property var correctAnswerText

    signal edited(string text)
    signal submitted()

    readonly property bool answerShown: verdict === false && correctAnswerText !== undefined
                                        && correctAnswerText !== null && String(correctAnswerText).trim() !== ""

    verdictTitle: verdict === true ? qsTrId("grammarQcmVerdictRight") : qsTrId("grammarQcmVerdictWrong")
    correctAnswerLabel: answerShown ? qsTrId("grammarQcmCorrectAnswer") : undefined
    correctAnswer: answerShown ? correctAnswerText : undefined
    explanation: explanationText

    Column {
        width: parent.width
        spacing: 8

        Text {
            width: parent.width
            text: root.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            font.weight: Font.Medium
            font.letterSpacing: 0.8
            color: VkTheme.palette.onSurfaceVariant
        }

        GrammarPromptWithBlank {
            objectName: "grammarClozePrompt"
            width: parent.width
            prompt: root.prompt
        }

        Item { width: 1; height: 8 }

        TextField {
            id: field
            objectName: "grammarClozeField"
            width: parent.width
            text: root.text
            enabled: root.inputEnabled
            placeholderText: root.hint
            font.pixelSize: 16
            color: VkTheme.palette.onSurface
            placeholderTextColor: VkTheme.palette.onSurfaceVariant
            EnterKey.type: Qt.EnterKeyDone
            background: Rectangle {
                radius: 12
                color: VkTheme.palette.surface
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? VkTheme.palette.primary : VkTheme.palette.outline
            }
            padding: 14
            onTextEdited: root.edited(text)
            onAccepted: root.submitted()
        }
    }
}
