pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Listening

// The working surface of a listening exercise once the countdown is over: the audio card (until
// the answers are reviewed) and one question card per question. It keeps no answers: every choice
// goes back to the owner through `answerAction`. The owner makes a new body for a new audio,
// revision or live flag (listeningExerciseLoadedBodyKey).
Item {
    id: root

    // A ListeningExercisePayload.
    property var payload
    property string teilPrompt
    property bool examMode: false
    property bool autoplay: false
    // The page's ListeningAudioPlay and ListeningPlayableSource, or null.
    property var grant: null
    property var preparationSource: null
    property ListeningSourcePrefetch prefetch: null
    property bool noPlaysLeft: false
    property int playsAllowed: 2
    property bool reviewed: false
    property bool live: true
    // question id -> expected answer, question id -> chosen answer.
    property var answerKey: ({})
    property var answers: ({})
    // The page's grant operation.
    property ListeningPlayRequester requestPlay: null
    // A function(questionId, optionId), or null once the answers are reviewed.
    property var answerAction: null

    readonly property alias playback: bodyState
    readonly property string plusLabel: qsTrId("listeningAnswerTrue")
    readonly property string minusLabel: qsTrId("listeningAnswerFalse")
    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool narrow: VkLayout.isMobile(layoutWidth)
    readonly property bool cardShown: !reviewed

    objectName: "listeningExerciseBody"

    ListeningExerciseLoadedBodyState {
        id: bodyState
        payload: root.payload
        teilPrompt: root.teilPrompt
        examMode: root.examMode
        autoplay: root.autoplay
        grant: root.grant
        preparationSource: root.preparationSource
        prefetch: root.prefetch
        noPlaysLeft: root.noPlaysLeft
        playsAllowed: root.playsAllowed
        reviewed: root.reviewed
        live: root.live
        requestPlay: root.requestPlay
    }

    Component.onCompleted: bodyState.begin()

    // Wider windows: the card takes the first half, then a divider and a gap.
    Item {
        id: wideCardSlot
        objectName: "listeningBodyCardColumn"
        visible: !root.narrow && root.cardShown
        x: 16
        y: 16
        width: (root.width - 32 - 17) / 2
        height: card.height
    }
    Rectangle {
        id: divider
        visible: wideCardSlot.visible
        x: wideCardSlot.x + wideCardSlot.width
        y: 16
        width: 1
        height: Math.max(0, root.height - 32)
        color: VkTheme.palette.outline
    }

    // The questions scroll; in narrow windows the card scrolls with them, above the list, and
    // room is left below for the page's floating button.
    VkScrollableContent {
        id: scroller
        objectName: "listeningBodyScroller"
        x: root.narrow ? 0 : (wideCardSlot.visible ? divider.x + 17 : 16)
        y: root.narrow ? 0 : 16
        width: root.narrow ? root.width : root.width - x - 16
        height: root.narrow ? root.height : Math.max(0, root.height - 32)

        Column {
            x: root.narrow ? 16 : 0
            width: scroller.width - (root.narrow ? 32 : 12)
            topPadding: root.narrow ? 16 : 0
            bottomPadding: 88
            spacing: 16

            Item {
                id: narrowCardSlot
                visible: root.narrow && root.cardShown
                width: parent.width
                height: card.height
            }

            Column {
                width: parent.width
                spacing: 12

                Text {
                    objectName: "listeningQuestionsHeading"
                    width: parent.width
                    text: qsTrId("listeningQuestionsTitle")
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                }

                Column {
                    id: questionList
                    width: parent.width
                    spacing: 10

                    Repeater {
                        model: root.payload ? root.payload.questions : []

                        ListeningExerciseQuestionCard {
                            id: questionCard
                            required property var modelData
                            required property int index
                            readonly property string questionId: modelData.id

                            function pick(optionId: string) {
                                if (typeof root.answerAction === "function")
                                    root.answerAction.call(null, questionCard.questionId, optionId);
                            }

                            // Not the parent: a page going away takes the cards off this column
                            // before it ends their bindings.
                            width: questionList.width
                            number: index + 1
                            question: modelData
                            reviewed: root.reviewed
                            answer: root.answers && root.answers[questionId] !== undefined ? root.answers[questionId]
                                                                                           : null
                            expected: root.answerKey && root.answerKey[questionId] !== undefined
                                ? root.answerKey[questionId] : null
                            plusLabel: root.plusLabel
                            minusLabel: root.minusLabel
                            placeholder: "—"
                            answerAction: typeof root.answerAction === "function" ? questionCard.pick : null
                        }
                    }
                }
            }
        }
    }

    ListeningExerciseAudioCard {
        id: card
        parent: root.narrow ? narrowCardSlot : wideCardSlot
        visible: root.cardShown
        width: parent ? parent.width : 0
        title: VkTexts.of(bodyState.cardTitle)
        playing: bodyState.playing
        examMode: root.examMode
        controlsShown: root.live
        progress: bodyState.progress
        positionText: bodyState.positionText
        durationText: bodyState.durationText
        detailText: VkTexts.of(bodyState.detail)
        detailIsError: bodyState.playFailed
        note: root.examMode ? qsTrId("listeningExamModeNote") : ""
        playAction: bodyState.playAction === ListeningExerciseLoadedBodyState.NoAction
            ? null : function() { bodyState.pressPlay(); }
        showDisabledButton: true
    }
}
