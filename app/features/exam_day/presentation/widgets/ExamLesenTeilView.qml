import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading
import Vesk.Sprachbausteine
import Vesk.ExamDay

// The shown Teil of the Lesen and Sprachbausteine block: the reading panes of its kind, or the
// gap-text letter. What the panes show comes from the body's state (the session's answers and
// the half-made pairs); their taps go back to it.
Item {
    id: view

    property ExamLesenBodyState bodyState: null
    property bool compact: false

    readonly property int tab: bodyState ? bodyState.shownTab : -1
    readonly property int kind: bodyState && tab >= 0 && bodyState.tabs.length > tab ? bodyState.tabs[tab].kind : 0
    readonly property var answers: {
        if (!bodyState)
            return ({});
        bodyState.tabs; // follows every change of the session's answers
        return bodyState.answersAt(tab);
    }
    readonly property var teil: bodyState ? bodyState.teilAt(tab) : null

    ReadingTeilLayout {
        id: layout
        objectName: "examLesenLayout"
        anchors.fill: parent
        visible: view.kind >= 1 && view.kind <= 3
        compact: view.compact
        sourceTabLabel: qsTrId("examDaySourceTab")
        answersTabLabel: qsTrId("examDayAnswersTab")
        header: view.bodyState ? view.bodyState.headerAt(view.tab) : null
        sourcePane: view.kind === 1 ? teil1Source : view.kind === 2 ? teil2Source
                  : view.kind === 3 ? teil3Source : null
        answerPane: view.kind === 1 ? teil1Answers : view.kind === 2 ? teil2Answers
                  : view.kind === 3 ? teil3Answers : null
    }

    Binding {
        target: layout.sourceItem; property: "teil"; value: view.teil
        when: layout.sourceItem !== null
    }
    Binding {
        target: layout.sourceItem; property: "answers"; value: view.answers
        when: layout.sourceItem !== null && view.kind !== 2
    }
    Binding {
        target: layout.sourceItem; property: "selectedTextId"
        value: view.bodyState ? view.bodyState.shownId(view.bodyState.pendingText) : ""
        when: layout.sourceItem !== null && view.kind === 1
    }
    Binding {
        target: layout.sourceItem; property: "selectedSituationId"
        value: view.bodyState ? view.bodyState.shownId(view.bodyState.pendingSituation) : ""
        when: layout.sourceItem !== null && view.kind === 3
    }
    Binding {
        target: layout.answerItem; property: "teil"; value: view.teil
        when: layout.answerItem !== null
    }
    Binding {
        target: layout.answerItem; property: "answers"; value: view.answers
        when: layout.answerItem !== null
    }
    Binding {
        target: layout.answerItem; property: "selectedTitleId"; value: view.bodyState ? view.bodyState.pendingTitle : ""
        when: layout.answerItem !== null && view.kind === 1
    }
    Binding {
        target: layout.answerItem; property: "selectedAnnouncementId"
        value: view.bodyState ? view.bodyState.pendingAnnouncement : ""
        when: layout.answerItem !== null && view.kind === 3
    }
    Connections {
        target: layout.sourceItem
        ignoreUnknownSignals: true
        function onTextTap(textId: string) { view.bodyState.tapText(view.bodyState.paperId(textId)); }
        function onSituationTap(situationId: string) {
            view.bodyState.tapSituation(view.bodyState.paperId(situationId));
        }
    }
    Connections {
        target: layout.answerItem
        ignoreUnknownSignals: true
        function onTitleTap(titleId: string) { view.bodyState.tapTitle(titleId); }
        function onAnnouncementTap(announcementId: string) { view.bodyState.tapAnnouncement(announcementId); }
        function onOptionSelected(questionId: string, optionId: string) {
            view.bodyState.chooseOption(questionId, optionId);
        }
    }

    LuckentextBody {
        objectName: "examLesenGapText"
        anchors.fill: parent
        visible: view.kind === 4
        teil: view.kind === 4 ? view.teil : null
        selectedAnswers: view.answers
        bottomMargin: 88
        onSelect: (gapId, choiceId) => view.bodyState.chooseGap(gapId, choiceId)
    }

    // Room below the last card, so that the floating button never hides it.
    Component {
        id: teil1Source
        ReadingTeil1SourcePane { bottomMargin: 88 }
    }
    Component {
        id: teil1Answers
        ReadingTeil1AnswerPane { bottomMargin: 88 }
    }
    Component {
        id: teil2Source
        ReadingTeil2SourcePane { bottomMargin: 88 }
    }
    Component {
        id: teil2Answers
        ReadingTeil2AnswerPane { bottomMargin: 88 }
    }
    Component {
        id: teil3Source
        ReadingTeil3SourcePane { bottomMargin: 88 }
    }
    Component {
        id: teil3Answers
        ReadingTeil3AnswerPane { bottomMargin: 88 }
    }
}
