import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Reading
import Vesk.ProductTour

// One Lesen Teil to work through on two panes: what is read, and what is chosen. Timed, the
// Teil's minutes count down in the title bar. The floating button checks the answers (the panes
// turn to review), then saves them and opens the result.
Rectangle {
    id: page
    objectName: "readingExercisePage"

    // The tour's stop on this page: the floating check button.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "readingExercise"
        showcaseKeys: tour.active ? ["lesenExercise"] : []
    }
    ProductTourFabShowcaseTarget {
        active: tour.active
        key: "lesenExercise"
        item: fab
        title: qsTrId("productTourLesenExerciseTitle")
        description: qsTrId("productTourLesenExerciseDescription")
    }

    property string teilId
    property bool timed: false

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width

    color: VkTheme.palette.scaffoldBackground

    ReadingExerciseController {
        id: exercise
        type: page.teilId
        timed: page.timed
    }
    ProviderWatch {
        id: payload
        provider: "readingExercise"
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        // The title wraps on narrow windows; the bar grows with it.
        height: Math.max(56, title.implicitHeight + 16)

        VkTertiaryButton {
            id: leave
            objectName: "readingExerciseLeave"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            label: qsTrId("readingExerciseLeave")
            // Nothing is saved: the answers go with the page.
            onClicked: {
                if (RootNavigator.router)
                    RootNavigator.router.pop();
            }
        }

        Text {
            id: title
            objectName: "readingExerciseTitle"
            anchors.left: leave.right
            anchors.leftMargin: 8
            anchors.right: countdown.visible ? countdown.left : parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("readingExerciseHeaderTitle").arg(exercise.teilNumber)
                      .arg(page.timed ? qsTrId("readingExerciseModeTimed") : qsTrId("readingExerciseModeTraining"))
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }

        Text {
            id: countdown
            objectName: "readingExerciseCountdown"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: page.timed
            text: exercise.countdownText
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Bold
            color: exercise.remainingSeconds >= 0 && exercise.remainingSeconds < 60 ? VkTheme.palette.error
                                                                                   : VkTheme.palette.primary
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: VkTheme.palette.outlineVariant
        }
    }

    Item {
        id: content
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        VkSpinner {
            objectName: "readingExerciseLoading"
            anchors.centerIn: parent
            width: 36
            height: 36
            visible: !exercise.loaded && !payload.hasError
            color: VkTheme.palette.primary
        }

        Column {
            objectName: "readingExerciseError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: !exercise.loaded && payload.hasError
            spacing: 16

            Text {
                objectName: "readingExerciseErrorText"
                width: parent.width
                text: payload.hasError ? VkTexts.text(payload.errorKey, payload.errorArguments) : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 16
                color: VkTheme.palette.error
            }
            VkSecondaryButton {
                objectName: "readingExerciseRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                label: qsTrId("readingExerciseRetry")
                compact: true
                backgroundColor: VkTheme.palette.secondaryContainer
                foregroundColor: VkTheme.palette.onSecondaryContainer
                borderColor: "transparent"
                onClicked: exercise.retry()
            }
        }

        Text {
            objectName: "readingExerciseLoadFailed"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: exercise.loaded && exercise.kind === 0
            text: qsTrId("readingExerciseLoadFailed")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
            color: VkTheme.palette.onSurface
        }

        ReadingTeilLayout {
            id: layout
            objectName: "readingExerciseLayout"
            anchors.fill: parent
            visible: exercise.loaded && exercise.kind > 0
            compact: !VkLayout.isDesktop(page.layoutWidth)
            sourceTabLabel: qsTrId("readingExerciseSourceTab")
            answersTabLabel: qsTrId("readingExerciseAnswersTab")
            header: exercise.header
            sourcePane: exercise.kind === 1 ? teil1Source : exercise.kind === 2 ? teil2Source
                      : exercise.kind === 3 ? teil3Source : null
            answerPane: exercise.kind === 1 ? teil1Answers : exercise.kind === 2 ? teil2Answers
                      : exercise.kind === 3 ? teil3Answers : null
        }
    }

    // The panes are made inside the layout; the page hands each new pane its state and hears
    // their taps. A pane takes the page's Teil and answers only while the page shows the kind of
    // Teil it was made for: when the page moves to a Teil of another kind, the leaving pane never
    // reads the new one's records, and no pane is handed a property of another kind's pane.
    function bindPane(pane, source) {
        if (!pane)
            return;
        const kind = exercise.kind;
        const current = () => exercise.kind === kind;
        pane.teil = Qt.binding(() => current() ? exercise.teil : null);
        if (source && kind === 2)
            return; // Teil 2's letter takes no answers
        pane.answers = Qt.binding(() => current() ? exercise.answers : ({}));
        pane.review = Qt.binding(() => exercise.reviewing);
        if (kind === 1 && source)
            pane.selectedTextId = Qt.binding(() => current() ? exercise.pendingSourceId : "");
        else if (kind === 1)
            pane.selectedTitleId = Qt.binding(() => current() ? exercise.pendingAnswerId : "");
        else if (kind === 3 && source)
            pane.selectedSituationId = Qt.binding(() => current() ? exercise.pendingSourceId : "");
        else if (kind === 3)
            pane.selectedAnnouncementId = Qt.binding(() => current() ? exercise.pendingAnswerId : "");
        else if (kind === 2)
            pane.locked = Qt.binding(() => exercise.submitting || exercise.reviewing);
    }
    Connections {
        target: layout
        function onSourceItemChanged() { page.bindPane(layout.sourceItem, true); }
        function onAnswerItemChanged() { page.bindPane(layout.answerItem, false); }
    }
    Component.onCompleted: {
        bindPane(layout.sourceItem, true);
        bindPane(layout.answerItem, false);
    }
    Connections {
        target: layout.sourceItem
        ignoreUnknownSignals: true
        function onTextTap(textId: string) { exercise.pickSource(textId); }
        function onSituationTap(situationId: string) { exercise.pickSource(situationId); }
    }
    Connections {
        target: layout.answerItem
        ignoreUnknownSignals: true
        function onTitleTap(titleId: string) { exercise.pickAnswer(titleId); }
        function onAnnouncementTap(announcementId: string) { exercise.pickAnswer(announcementId); }
        function onOptionSelected(questionId: string, optionId: string) { exercise.selectOption(questionId, optionId); }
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

    // The floating button: check, then save.
    Rectangle {
        id: fab
        objectName: "readingExerciseFab"
        visible: exercise.loaded
        enabled: !exercise.submitting
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        radius: 16
        color: enabled ? VkTheme.palette.primary : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.12)
        Accessible.role: Accessible.Button
        Accessible.name: fab.tip

        readonly property string tip: exercise.reviewing ? qsTrId("readingExerciseSaveAndFinish")
                                                         : qsTrId("readingExerciseCheckAnswers")

        VkIcon {
            anchors.centerIn: parent
            visible: !exercise.submitting
            icon: "check"
            size: 26
            color: VkTheme.palette.onPrimary
        }
        VkSpinner {
            anchors.centerIn: parent
            visible: exercise.submitting
            width: 22
            height: 22
            color: VkTheme.palette.onSurface
        }

        HoverHandler {
            id: fabHover
        }
        TapHandler {
            onTapped: exercise.press()
        }
        ToolTip {
            objectName: "readingExerciseFabTip"
            visible: fabHover.hovered
            text: fab.tip
        }
    }
}
