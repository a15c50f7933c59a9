import QtQuick
import Vesk.Core

// The definite article of a noun, bold in the entry's accent on a small tinted box. Large in the
// entry's hero, the quiz prompt and the flashcard front; small in tiles and on the card's back.
Rectangle {
    id: chip

    property string article
    property color accent: VkTheme.palette.primary
    property bool large: true

    readonly property real horizontalPadding: large ? 12 : 6
    readonly property real verticalPadding: large ? 6 : 3

    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * verticalPadding
    radius: large ? 10 : 6
    color: VkTheme.withAlpha(accent, 0.12)
    border.color: accent
    border.width: 1

    Text {
        id: label
        objectName: "vocabArticleChipText"
        anchors.centerIn: parent
        text: chip.article
        textFormat: Text.PlainText
        font.pixelSize: chip.large ? 22 : 14
        font.weight: Font.Bold
        color: chip.accent
    }
}
