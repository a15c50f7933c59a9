pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Listening
import Vesk.ExamDay

// The Hören block: a chip per Teil; the shown Teil's recording card (played once, in order, by
// the block's own playback) and its true/false questions, side by side from 600 px.
Item {
    id: root

    property var blockPage: null

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool narrow: VkLayout.isMobile(layoutWidth)

    ExamHoerenBodyState {
        id: hoeren
        objectName: "examHoerenBodyState"
        page: root.blockPage
    }

    Text {
        objectName: "examHoerenFailed"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: hoeren.teilCount === 0
        text: qsTrId("examDayPaperMissing")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        color: VkTheme.palette.onSurface
    }

    ExamChoiceChips {
        id: chips
        objectName: "examHoerenChips"
        visible: hoeren.teilCount > 0
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52
        chips: {
            const list = [];
            for (let i = 0; i < hoeren.teilCount; ++i)
                list.push({ label: qsTrId("examDayHoerenTab").arg(i + 1), answered: false });
            return list;
        }
        selected: hoeren.shownTeil
        onChosen: index => hoeren.selectedTeil = index
    }
    Rectangle {
        id: divider
        visible: hoeren.teilCount > 0
        anchors { left: parent.left; right: parent.right; top: chips.bottom }
        height: 1
        color: VkTheme.palette.outlineVariant
    }

    ListeningExerciseAudioCard {
        id: card
        objectName: "examHoerenCard"
        visible: hoeren.teilCount > 0
        parent: root.narrow ? narrowCardSlot : wideCardSlot
        width: parent ? parent.width : 0
        title: qsTrId("examDayHoerenTab").arg(hoeren.shownTeil + 1)
        playing: hoeren.playingHere
        examMode: true
        // The button only while the Teil offers an action (resume or retry).
        controlsShown: true
        showDisabledButton: false
        progress: hoeren.progress
        positionText: hoeren.positionText
        durationText: hoeren.durationText
        detailText: VkTexts.of(hoeren.status)
        detailIsError: hoeren.cardAction === "retry"
        note: qsTrId("examDayHoerenHint")
        playAction: hoeren.cardAction !== "" ? function() { hoeren.cardTapped(); } : null
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: divider.bottom; bottom: parent.bottom }
        visible: hoeren.teilCount > 0

        Item {
            id: wideCardSlot
            visible: !root.narrow
            x: 16
            y: 16
            width: parent.width / 2 - 32
            height: card.height
        }
        Rectangle {
            visible: !root.narrow
            x: parent.width / 2
            width: 1
            height: parent.height
            color: VkTheme.palette.outlineVariant
        }

        VkScrollableContent {
            objectName: "examHoerenQuestions"
            x: root.narrow ? 0 : parent.width / 2 + 1
            width: root.narrow ? parent.width : parent.width / 2 - 1
            height: parent.height
            bottomMargin: 88

            Column {
                x: 16
                width: parent.width - 32
                topPadding: 16
                spacing: 12

                Item {
                    id: narrowCardSlot
                    visible: root.narrow
                    width: parent.width
                    height: root.narrow ? card.height : 0
                }
                Text {
                    width: parent.width
                    text: qsTrId("examDayHoerenQuestions")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onSurface
                }
                Repeater {
                    model: hoeren.questions
                    delegate: ListeningExerciseQuestionCard {
                        id: questionCard
                        required property var modelData
                        required property int index
                        objectName: "examHoerenQuestion_" + index
                        width: root.narrow ? root.width - 32 : root.width / 2 - 33
                        number: index + 1
                        question: ({ id: modelData.id, prompt: modelData.prompt, options: [] })
                        answer: modelData.answer !== "" ? modelData.answer : null
                        plusLabel: qsTrId("examDayHoerenTrue")
                        minusLabel: qsTrId("examDayHoerenFalse")
                        placeholder: "—"
                        answerAction: function(optionId) { hoeren.answer(questionCard.modelData.id, optionId); }
                    }
                }
            }
        }
    }
}
