// The reading panes as the reading page shows them: on the scaffold's background, with the
// Teil's header, compact below 1,024 px. The test sets the inputs and listens to the taps.
import QtQuick
import Vesk
import Vesk.Core
import Vesk.Reading
Rectangle {
    id: page
    property int kind: 1
    property var teil
    property var answers: []
    property string selectedSource
    property string selectedAnswer
    property bool review: false
    property bool locked: false
    readonly property color errorColor: VkTheme.palette.error
    signal sourceTap(string id)
    signal answerTap(string id)
    signal optionSelected(string questionId, string optionId)
    color: VkTheme.palette.scaffoldBackground
    ReadingTeilLayout {
        anchors.fill: parent
        compact: page.width < 1024
        sourceTabLabel: "Texte"
        answersTabLabel: "Antworten"
        header: page.teil ? ReadingPaneRules.instructionHeader(page.teil.instruction, page.teil.label,
            page.kind === 2 ? page.teil.cautionNote : "") : null
        sourcePane: page.kind === 1 ? t1s : page.kind === 2 ? t2s : t3s
        answerPane: page.kind === 1 ? t1a : page.kind === 2 ? t2a : t3a
    }
    Component { id: t1s; ReadingTeil1SourcePane { teil: page.teil; answers: page.answers; selectedTextId: page.selectedSource;
        review: page.review; onTextTap: (id) => page.sourceTap(id) } }
    Component { id: t1a; ReadingTeil1AnswerPane { teil: page.teil; answers: page.answers; selectedTitleId: page.selectedAnswer;
        review: page.review; onTitleTap: (id) => page.answerTap(id) } }
    Component { id: t2s; ReadingTeil2SourcePane { teil: page.teil } }
    Component { id: t2a; ReadingTeil2AnswerPane { teil: page.teil; answers: page.answers; review: page.review;
        locked: page.locked; onOptionSelected: (q, o) => page.optionSelected(q, o) } }
    Component { id: t3s; ReadingTeil3SourcePane { teil: page.teil; answers: page.answers;
        selectedSituationId: page.selectedSource; review: page.review; onSituationTap: (id) => page.sourceTap(id) } }
    Component { id: t3a; ReadingTeil3AnswerPane { teil: page.teil; answers: page.answers;
        selectedAnnouncementId: page.selectedAnswer; review: page.review; onAnnouncementTap: (id) => page.answerTap(id) } }
}
