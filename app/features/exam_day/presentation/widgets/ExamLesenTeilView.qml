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

    // The panes are made inside the layout; the view hands each new pane the shown Teil's state
    // and hears their taps. A pane takes the Teil and its answers only while the shown Teil is of
    // the kind it was made for: when the view moves to a Teil of another kind, the leaving pane
    // never reads the new one's records, and no pane is handed a property of another kind's pane.
    // Each reads the body state itself, whatever order the view's own properties follow a new tab
    // in.
    function kindShown() {
        if (!bodyState || tab < 0 || bodyState.tabs.length <= tab)
            return 0;
        return bodyState.tabs[tab].kind;
    }
    function bindPane(pane, source) {
        if (!pane)
            return;
        const kind = view.kindShown();
        const current = () => view.kindShown() === kind;
        pane.teil = Qt.binding(() => current() ? view.bodyState.teilAt(view.tab) : null);
        if (source && kind === 2)
            return; // Teil 2's letter takes no answers
        pane.answers = Qt.binding(() => current() ? view.bodyState.answersAt(view.tab) : ({}));
        if (kind === 1 && source)
            pane.selectedTextId = Qt.binding(() => current() ? view.bodyState.shownId(view.bodyState.pendingText) : "");
        else if (kind === 1)
            pane.selectedTitleId = Qt.binding(() => current() ? view.bodyState.pendingTitle : "");
        else if (kind === 3 && source)
            pane.selectedSituationId = Qt.binding(
                () => current() ? view.bodyState.shownId(view.bodyState.pendingSituation) : "");
        else if (kind === 3)
            pane.selectedAnnouncementId = Qt.binding(() => current() ? view.bodyState.pendingAnnouncement : "");
    }
    Connections {
        target: layout
        function onSourceItemChanged() { view.bindPane(layout.sourceItem, true); }
        function onAnswerItemChanged() { view.bindPane(layout.answerItem, false); }
    }
    Component.onCompleted: {
        bindPane(layout.sourceItem, true);
        bindPane(layout.answerItem, false);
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
