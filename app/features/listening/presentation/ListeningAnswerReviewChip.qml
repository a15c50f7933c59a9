import QtQuick
import Vesk.Sprachbausteine
import Vesk.Listening

// The verdict on one listening answer, drawn as a gap's review chip: a sign shows as the plus or
// minus label, an option as its id. A missing answer shows the placeholder.
LuckentextGapReviewChip {
    id: root

    property bool correct: false
    // The learner's answer and the key's, or null.
    property var answer: null
    property var expected: null
    property string plusLabel
    property string minusLabel

    objectName: "listeningReviewChip"
    isCorrect: correct
    selectedText: ListeningWidgetRules.reviewLabel(answer, plusLabel, minusLabel)
    correctText: ListeningWidgetRules.reviewLabel(expected, plusLabel, minusLabel)
    placeholder: "—"
}
