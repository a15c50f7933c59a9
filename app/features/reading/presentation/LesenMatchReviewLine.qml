import QtQuick
import Vesk.Core
import Vesk.Reading

// The verdict of one matched text or situation: the chosen letter alone when right; when wrong,
// the chosen letter struck through, then the expected one; without a choice, the placeholder,
// then the expected one.
Row {
    id: root

    property bool isCorrect: false
    property string chosenLabel
    property string expectedLabel
    property string placeholder: "—"

    readonly property string shows: ReadingPaneRules.reviewLineCase(isCorrect, chosenLabel, expectedLabel)

    spacing: 6

    Text {
        objectName: "lesenReviewFirst"
        text: root.shows === "missing" ? root.placeholder : root.chosenLabel
        textFormat: Text.PlainText
        font.pixelSize: 14
        font.strikeout: root.shows === "wrong"
        font.weight: root.shows === "correct" ? 600 : Font.Normal
        color: root.shows === "correct" ? VkTheme.palette.primary : VkTheme.palette.error
    }

    Text {
        objectName: "lesenReviewExpected"
        visible: root.shows !== "correct" && root.expectedLabel !== ""
        text: root.expectedLabel
        textFormat: Text.PlainText
        font.pixelSize: 14
        font.weight: Font.Bold
        color: VkTheme.palette.primary
    }
}
