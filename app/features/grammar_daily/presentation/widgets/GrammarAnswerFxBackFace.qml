import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.GrammarDaily

// The back of an answered question: a badge, the verdict, "+1 ★" after a right answer, the
// right answer after a wrong one, and the explanation; each rises in after the other.
Rectangle {
    id: root

    property bool isRight: false
    property color accent
    property string verdictTitle
    property real progress: 0
    property var correctAnswerLabel
    property var correctAnswer
    property var explanation

    readonly property bool hasCorrectAnswer: correctAnswer !== undefined && correctAnswer !== null
    readonly property string explanationText: explanation ? String(explanation).trim() : ""

    function rise(delay) {
        const r = Math.max(0, Math.min(1, (root.progress - delay) / 0.4));
        return 1 - Math.pow(1 - r, 3);
    }

    radius: 16
    implicitHeight: column.implicitHeight + 48
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: root.accent }
        GradientStop { position: 1; color: Qt.hsla(root.accent.hslHue, root.accent.hslSaturation,
                                                   Math.min(1, root.accent.hslLightness * 0.62), 1) }
    }

    Column {
        id: column
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 16

        Rectangle {
            objectName: "grammarFxBadge"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            radius: 44
            color: VkTheme.palette.onPrimary
            NumberAnimation on scale {
                from: 0
                to: 1
                duration: 900
                easing.type: Easing.OutElastic
                easing.period: 0.4
            }
            VkIcon {
                anchors.centerIn: parent
                icon: root.isRight ? "check_circle" : "error_outline"
                size: 52
                color: root.accent
            }
        }

        Text {
            objectName: "grammarFxVerdict"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.verdictTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 28
            font.weight: Font.Black
            font.letterSpacing: -0.5
            color: VkTheme.palette.onPrimary
            opacity: root.rise(0.1)
            transform: Translate { y: (1 - root.rise(0.1)) * 20 }
        }

        Rectangle {
            objectName: "grammarFxBonus"
            visible: root.isRight
            anchors.horizontalCenter: parent.horizontalCenter
            width: bonusText.implicitWidth + 32
            height: bonusText.implicitHeight + 16
            radius: height / 2
            color: VkTheme.palette.secondary
            rotation: -0.1 * scale * 180 / Math.PI
            NumberAnimation on scale {
                running: root.isRight
                from: 0
                to: 1
                duration: 1000
                easing.type: Easing.OutElastic
                easing.period: 0.4
            }
            Text {
                id: bonusText
                anchors.centerIn: parent
                text: "+1 ★"
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.weight: Font.Black
                color: VkTheme.palette.onSecondary
            }
        }

        Rectangle {
            objectName: "grammarFxCorrectAnswer"
            visible: root.hasCorrectAnswer
            width: parent.width
            height: answerColumn.implicitHeight + 32
            radius: 12
            color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.16)
            border.width: 1
            border.color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.4)
            opacity: root.rise(0.25)
            transform: Translate { y: (1 - root.rise(0.25)) * 20 }
            Column {
                id: answerColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 4
                Text {
                    width: parent.width
                    visible: root.correctAnswerLabel !== undefined && root.correctAnswerLabel !== null
                    text: root.correctAnswerLabel ? root.correctAnswerLabel : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.85)
                }
                Text {
                    objectName: "grammarFxCorrectAnswerText"
                    width: parent.width
                    text: root.hasCorrectAnswer ? root.correctAnswer : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 22
                    font.weight: Font.ExtraBold
                    color: VkTheme.palette.onPrimary
                }
            }
        }

        // Rendered Markdown that can be neither selected nor followed: links are plain words and
        // images are left out (GrammarDailyPages.explanationRichText).
        Text {
            objectName: "grammarFxExplanation"
            visible: root.explanationText !== ""
            width: parent.width
            text: GrammarDailyPages.explanationRichText(root.explanationText)
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            lineHeight: 1.5
            color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.95)
            opacity: root.rise(0.4)
            transform: Translate { y: (1 - root.rise(0.4)) * 20 }
        }
    }
}
