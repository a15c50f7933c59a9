import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Vocab

// One meaning of a word: a band with its number and the meaning, the German example with the
// word highlighted and its translation, and a tip. What is empty is left out.
Rectangle {
    id: card

    // {meaning, example, translation, tip} from VocabStyle.senses.
    property var sense
    property string lemma
    property color accent: VkTheme.palette.primary
    // 0: no number badge.
    property int number: 0
    property bool compact: false

    readonly property real inner: compact ? 16 : 24
    readonly property string meaning: sense ? sense.meaning : ""
    readonly property string example: sense ? sense.example : ""
    readonly property string translation: sense ? sense.translation : ""
    readonly property string tip: sense ? sense.tip : ""

    implicitHeight: column.implicitHeight
    radius: 16
    color: VkTheme.palette.surface
    border.color: accent
    border.width: 1

    Column {
        id: column
        width: parent.width

        Rectangle {
            objectName: "vocabSenseMeaningBand"
            visible: card.meaning !== ""
            width: parent.width
            height: bandRow.implicitHeight + 2 * (card.inner / 2)
            radius: card.radius
            // Opaque, so that the square corners below do not show twice.
            color: Qt.tint(card.color, VkTheme.withAlpha(card.accent, 0.12))

            // Square lower corners where the band meets the rest of the card.
            Rectangle {
                visible: card.example !== "" || card.tip !== ""
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }

            Row {
                id: bandRow
                x: card.inner
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * card.inner
                spacing: 12

                Rectangle {
                    objectName: "vocabSenseBadge"
                    visible: card.number > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: card.compact ? 30 : 38
                    height: width
                    radius: width / 2
                    color: card.accent

                    Text {
                        objectName: "vocabSenseBadgeText"
                        anchors.centerIn: parent
                        text: card.number
                        textFormat: Text.PlainText
                        font.pixelSize: card.compact ? 14 : 16
                        font.weight: Font.Bold
                        color: VocabStyle.onAccent(card.accent)
                    }
                }
                Text {
                    objectName: "vocabSenseMeaning"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (card.number > 0 ? (card.compact ? 30 : 38) + parent.spacing : 0)
                    text: card.meaning
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: card.compact ? 20 : 22
                    font.weight: Font.Bold
                    color: VkTheme.palette.onSurface
                }
            }
        }

        Item {
            objectName: "vocabSenseExample"
            visible: card.example !== ""
            width: parent.width
            height: exampleRow.implicitHeight + 2 * (card.inner / 2) + (card.tip === "" ? card.inner / 2 : 0)

            Row {
                id: exampleRow
                x: card.inner
                y: card.inner / 2
                width: parent.width - 2 * card.inner
                spacing: 10

                VkIcon {
                    icon: "format_quote"
                    size: card.compact ? 26 : 32
                    color: card.accent
                }
                Column {
                    width: parent.width - (card.compact ? 26 : 32) - parent.spacing
                    spacing: 8

                    Text {
                        objectName: "vocabSenseExampleText"
                        width: parent.width
                        // Escaped in C++; only the highlight's own tags are markup.
                        text: VocabStyle.highlightedExample(card.lemma, card.example, card.accent)
                        textFormat: Text.StyledText
                        wrapMode: Text.Wrap
                        font.pixelSize: 16
                        font.weight: card.compact ? Font.Normal : Font.Medium
                        color: VkTheme.palette.onSurface
                    }
                    Item {
                        visible: card.translation !== ""
                        width: parent.width
                        height: translationText.implicitHeight

                        Rectangle {
                            width: 2
                            height: parent.height
                            color: VkTheme.palette.outlineVariant
                        }
                        Text {
                            id: translationText
                            objectName: "vocabSenseTranslation"
                            x: 10
                            width: parent.width - 10
                            text: card.translation
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            font.italic: true
                            color: VkTheme.palette.onSurfaceVariant
                        }
                    }
                }
            }
        }

        Item {
            visible: card.tip !== ""
            width: parent.width
            height: tipBox.height + card.inner / 2 + (card.example === "" ? card.inner / 2 : 0)

            Rectangle {
                id: tipBox
                objectName: "vocabSenseTip"
                x: card.inner
                y: card.example === "" ? card.inner / 2 : 0
                width: parent.width - 2 * card.inner
                height: tipRow.implicitHeight + 20
                radius: 12
                color: VkTheme.withAlpha(VkTheme.palette.secondaryContainer, 0.55)

                Row {
                    id: tipRow
                    x: 12
                    y: 10
                    width: parent.width - 24
                    spacing: 8

                    VkIcon {
                        icon: "lightbulb_outline"
                        size: 20
                        color: VkTheme.palette.onSecondaryContainer
                    }
                    Text {
                        objectName: "vocabSenseTipText"
                        width: parent.width - 20 - parent.spacing
                        text: card.tip
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        color: VkTheme.palette.onSecondaryContainer
                    }
                }
            }
        }
    }
}
