pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading

// Teil 3's situations, one card each: the numbered situation and, in review, the verdict, else
// the announcement picked for it. Tapping a card while answering reports its id.
VkScrollableContent {
    id: root

    property var teil
    property var answers
    property string selectedSituationId
    property bool review: false
    property string placeholder: "—"

    signal situationTap(string situationId)

    padding: 16

    ReadingPaneState {
        id: paneState
        teil: root.teil
        answers: root.answers
        selectedSourceId: root.selectedSituationId
        review: root.review
    }

    Column {
        width: parent.width
        spacing: 12

        Repeater {
            model: paneState.sourceCards

            ReadingMatchCard {
                id: card
                required property var modelData
                objectName: "readingSituation_" + modelData.id
                width: parent.width
                selected: modelData.selected
                tappable: !root.review
                onTapped: root.situationTap(modelData.id)

                Text {
                    width: parent.width
                    text: card.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    font.weight: 600
                    color: VkTheme.palette.onSurface
                }
                LesenMatchReviewLine {
                    objectName: "readingSituationReview"
                    visible: card.modelData.showReview
                    isCorrect: card.modelData.reviewCorrect
                    chosenLabel: card.modelData.chosenLabel
                    expectedLabel: card.modelData.expectedLabel
                    placeholder: root.placeholder
                }
                Text {
                    objectName: "readingSituationSelected"
                    visible: card.modelData.selectedLetter !== ""
                    width: parent.width
                    text: qsTrId("readingPaneSelected") + card.modelData.selectedLetter
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: VkTheme.palette.primary
                }
            }
        }
    }
}
