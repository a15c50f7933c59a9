import QtQuick
import Vesk.Core
import Vesk.Ui

// A multiple-choice question: the label, the prompt, one tile per option. The page owns the
// choice and the verdict; after it the right option shows in the tertiary colour, a wrong pick
// in the error colour, and the others are dimmed.
GrammarAnswerFxCard {
    id: root

    property string prompt
    property var options: []
    property string selectedOption
    property string label
    property string correctAnswerText
    property var explanationText

    signal choose(string option)

    readonly property bool answerShown: verdict === false && correctAnswerText.trim() !== ""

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

        Rectangle {
            width: parent.width
            height: promptText.implicitHeight + 32
            radius: 12
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: VkTheme.withAlpha(VkTheme.palette.primary, 0.12) }
                GradientStop { position: 1; color: VkTheme.withAlpha(VkTheme.palette.primary, 0.03) }
            }
            Rectangle {
                width: 4
                height: parent.height
                color: VkTheme.palette.primary
            }
            Text {
                id: promptText
                objectName: "grammarMcqPrompt"
                x: 16
                y: 16
                width: parent.width - 32
                text: root.prompt
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.Bold
                lineHeight: 1.4
                color: VkTheme.palette.onSurface
            }
        }

        Item { width: 1; height: 8 }

        Repeater {
            model: root.options
            onItemAdded: function(index, item) {
                item.validated = Qt.binding(function() { return root.validated; });
                item.selected = Qt.binding(function() { return root.selectedOption === item.modelData; });
                item.isRight = Qt.binding(function() {
                    const right = root.correctAnswerText.trim();
                    return right !== "" && right === item.modelData.trim();
                });
                item.picked.connect(function() { root.choose(item.modelData); });
            }
            Rectangle {
                id: tile
                required property int index
                required property string modelData
                property bool validated: false
                property bool selected: false
                property bool isRight: false
                signal picked()
                readonly property bool showRight: validated && isRight
                readonly property bool showWrong: validated && selected && !isRight
                readonly property bool dimmed: validated && !showRight && !showWrong
                readonly property color tone: showRight ? VkTheme.palette.tertiary
                                            : showWrong ? VkTheme.palette.error
                                            : selected ? VkTheme.palette.primary
                                            : VkTheme.palette.onSurfaceVariant
                readonly property bool strong: showRight || showWrong || selected
                objectName: "grammarOption_" + index
                width: parent.width
                height: Math.max(32, optionText.implicitHeight) + 32
                radius: 12
                color: showRight || showWrong ? VkTheme.withAlpha(tone, 0.14)
                     : selected ? VkTheme.withAlpha(VkTheme.palette.primaryContainer, 0.55)
                     : VkTheme.withAlpha(VkTheme.palette.surfaceContainerHighest, 0.45)
                border.width: 1.5
                border.color: strong ? tone : "transparent"
                scale: showRight ? 1.025 : selected && !validated ? 1.012 : 1.0
                opacity: dimmed ? 0.5 : 1.0
                Behavior on color { ColorAnimation { duration: 220; easing.type: Easing.OutQuad } }
                Behavior on scale { NumberAnimation { duration: 220; easing.type: Easing.OutBack } }
                Behavior on opacity { NumberAnimation { duration: 300 } }

                Rectangle {
                    id: badge
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    radius: 16
                    color: tile.strong ? tile.tone : VkTheme.palette.surface
                    border.width: 1
                    border.color: tile.strong ? tile.tone : VkTheme.palette.outlineVariant
                    Text {
                        anchors.centerIn: parent
                        text: String.fromCharCode(65 + tile.index)
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        color: tile.strong ? VkTheme.palette.onPrimary : VkTheme.palette.onSurfaceVariant
                    }
                }
                Text {
                    id: optionText
                    anchors.left: badge.right
                    anchors.leftMargin: 16
                    anchors.right: mark.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    font.weight: tile.strong ? Font.DemiBold : Font.Normal
                    color: VkTheme.palette.onSurface
                }
                VkIcon {
                    id: mark
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    icon: tile.showRight ? "check_circle" : "error_outline"
                    size: 26
                    color: tile.tone
                    scale: tile.showRight || tile.showWrong ? 1 : 0
                    Behavior on scale { NumberAnimation { duration: 450; easing.type: Easing.OutElastic } }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !tile.validated
                    cursorShape: Qt.PointingHandCursor
                    onClicked: tile.picked()
                }
            }
        }
    }
}
