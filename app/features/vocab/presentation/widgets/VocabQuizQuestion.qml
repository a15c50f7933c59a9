import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Vocab

// The shown question of a quiz round: progress and streak, one segment per question, the prompt
// in the entry's accent, the lettered options, the feedback once answered and the button on.
Column {
    id: view
    objectName: "vocabQuizQuestion"

    property VocabQuizController controller

    readonly property var question: controller ? controller.question : ({})
    readonly property var entry: question.entry
    readonly property color accent: entry ? VocabStyle.entryAccent(entry) : VkTheme.palette.primary
    readonly property string kind: question.kind ? question.kind : ""
    readonly property bool answered: controller ? controller.answered : false
    readonly property bool answeredRight: answered && controller.selected === question.correctIndex
    readonly property string progressText: controller
        ? (controller.round >= 2 ? qsTrId("vocabQuizRound").arg(controller.round) + " · " : "")
          + (controller.index + 1) + " / " + controller.questionCount
        : ""

    topPadding: 8
    bottomPadding: 24
    spacing: 16

    // Progress and streak.
    Item {
        width: parent.width
        height: streakChip.height

        Text {
            objectName: "vocabQuizProgress"
            anchors.left: parent.left
            anchors.right: streakChip.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: view.progressText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurfaceVariant
        }
        Rectangle {
            id: streakChip
            objectName: "vocabQuizStreak"

            readonly property int streak: view.controller ? view.controller.streak : 0
            property int shownStreak: 0

            anchors.right: parent.right
            visible: streak >= 2
            width: streakText.implicitWidth + 24
            height: 32
            radius: 16
            color: VkTheme.withAlpha(VkTheme.palette.tertiary, 0.16)

            onStreakChanged: {
                if (streak < 2)
                    return;
                shownStreak = streak;
                popIn.restart();
            }

            Text {
                id: streakText
                objectName: "vocabQuizStreakText"
                anchors.centerIn: parent
                text: qsTrId("vocabQuizStreak").arg(streakChip.shownStreak)
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Bold
                color: VkTheme.palette.tertiary
            }
            // Each new value pops in while the text fades across.
            ParallelAnimation {
                id: popIn
                NumberAnimation {
                    target: streakChip
                    property: "scale"
                    from: 0.6
                    to: 1
                    duration: 500
                    easing.type: Easing.OutElastic
                    easing.period: 0.4
                }
                NumberAnimation {
                    target: streakText
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 250
                }
            }
        }
    }

    // One segment per question.
    Row {
        id: segments
        objectName: "vocabQuizSegments"
        width: parent.width
        height: 6
        spacing: 4

        Repeater {
            id: segmentRepeater
            model: view.controller ? view.controller.questionCount : 0
            onItemAdded: function(index, item) {
                item.width = Qt.binding(function() {
                    return (segments.width - segments.spacing * (segmentRepeater.count - 1))
                           / Math.max(1, segmentRepeater.count);
                });
                item.color = Qt.binding(function() {
                    const results = view.controller ? view.controller.results : [];
                    if (index < results.length)
                        return results[index] ? "#1FB814" : "#E5484D";
                    return view.controller && index === view.controller.index
                           ? view.accent : VkTheme.palette.surfaceContainerHighest;
                });
            }

            Rectangle {
                objectName: "vocabQuizSegment"
                height: 6
                radius: 3
                Behavior on color {
                    ColorAnimation { duration: 300 }
                }
            }
        }
    }

    // The prompt.
    Rectangle {
        objectName: "vocabQuizPrompt"
        width: parent.width
        height: promptColumn.implicitHeight + 40
        radius: 20
        color: VkTheme.withAlpha(view.accent, 0.08)
        border.color: view.accent
        border.width: 1

        Column {
            id: promptColumn
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 16

            Row {
                spacing: 8

                VkIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: VocabStyle.posIcon(view.entry ? view.entry.pos : "")
                    size: 18
                    color: view.accent
                }
                Text {
                    objectName: "vocabQuizAskLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.question.askLabel ? VkTexts.of(view.question.askLabel).toUpperCase() : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    font.letterSpacing: 1
                    color: view.accent
                }
            }

            // A gapped sentence: each "___" drawn as a short bar in the accent.
            Flow {
                objectName: "vocabQuizCloze"
                visible: view.kind === "cloze"
                width: parent.width
                spacing: 6

                Repeater {
                    model: view.kind === "cloze" ? VocabStyle.clozeParts(view.question.cloze) : []
                    onItemAdded: function(index, item) {
                        item.accent = Qt.binding(function() { return view.accent; });
                    }

                    Item {
                        required property var modelData
                        property color accent
                        width: modelData === "" ? 48 : part.implicitWidth
                        height: part.implicitHeight

                        Text {
                            id: part
                            visible: parent.modelData !== ""
                            text: parent.modelData
                            textFormat: Text.PlainText
                            font.pixelSize: 22
                            color: VkTheme.palette.onSurface
                        }
                        Rectangle {
                            visible: parent.modelData === ""
                            anchors.verticalCenter: parent.verticalCenter
                            width: 48
                            height: 6
                            radius: 3
                            color: parent.accent
                        }
                    }
                }
            }

            Text {
                objectName: "vocabQuizMeaning"
                visible: view.kind === "wordOfMeaning"
                width: parent.width
                text: view.question.prompt ? view.question.prompt : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 26
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
            }

            Flow {
                visible: view.kind !== "cloze" && view.kind !== "wordOfMeaning"
                width: parent.width
                spacing: 12

                VocabArticleChip {
                    visible: view.kind !== "article" && article !== ""
                    article: view.entry && view.entry.pos === "noun" && view.entry.article ? view.entry.article : ""
                    accent: view.accent
                    large: true
                }
                Text {
                    objectName: "vocabQuizLemma"
                    width: Math.min(implicitWidth, parent.width)
                    text: view.entry ? view.entry.lemma : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 36
                    font.weight: Font.Black
                    color: VkTheme.palette.onSurface
                }
            }
        }
    }

    // The options, in two columns from 600 wide.
    Grid {
        id: options
        objectName: "vocabQuizOptions"
        width: parent.width
        columns: width >= 600 ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        readonly property real tileWidth: columns === 2 ? (width - columnSpacing) / 2 : width

        Repeater {
            // A new question gives a new list, and with it fresh tiles.
            model: view.question.options ? view.question.options : []
            onItemAdded: function(index, item) {
                item.width = Qt.binding(function() { return options.tileWidth; });
                item.accent = Qt.binding(function() { return view.accent; });
                item.state = Qt.binding(function() {
                    if (!view.answered)
                        return "idle";
                    if (index === view.question.correctIndex)
                        return "correct";
                    return index === view.controller.selected ? "wrong" : "dimmed";
                });
                item.picked.connect(function() { view.controller.answer(index); });
            }

            VocabQuizOption {
                required property var modelData
                required property int index
                objectName: "vocabQuizOption" + index
                letter: String.fromCharCode(65 + index)
                label: VkTexts.of(modelData)
            }
        }
    }

    // The feedback once answered.
    Item {
        id: feedback
        objectName: "vocabQuizFeedback"
        width: parent.width
        height: view.answered ? feedbackRow.implicitHeight : 0
        visible: view.answered
        opacity: 0

        property real rise: 0
        onVisibleChanged: {
            if (visible)
                appear.restart();
        }

        ParallelAnimation {
            id: appear
            NumberAnimation { target: feedback; property: "opacity"; from: 0; to: 1; duration: 380 }
            NumberAnimation { target: feedback; property: "rise"; from: 16; to: 0; duration: 380; easing.type: Easing.OutCubic }
        }

        Row {
            id: feedbackRow
            y: feedback.rise
            width: parent.width
            spacing: 12

            VkIcon {
                icon: view.answeredRight ? "check_circle" : "error"
                size: 28
                color: view.answeredRight ? "#1FB814" : "#E5484D"
            }
            Column {
                width: parent.width - 40
                spacing: 2

                Text {
                    objectName: "vocabQuizFeedbackTitle"
                    width: parent.width
                    text: view.answeredRight ? qsTrId("vocabQuizCorrect") : qsTrId("vocabQuizNotQuite")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    color: view.answeredRight ? "#1FB814" : "#E5484D"
                }
                Text {
                    objectName: "vocabQuizAnswerWas"
                    visible: !view.answeredRight
                    width: parent.width
                    text: view.question.correctAnswer
                          ? qsTrId("vocabQuizAnswerWas").arg(VkTexts.of(view.question.correctAnswer)) : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    color: VkTheme.palette.onSurface
                }
            }
        }
    }

    VkPrimaryButton {
        objectName: "vocabQuizNext"
        width: parent.width
        label: view.controller && view.controller.lastQuestion ? qsTrId("vocabQuizSeeResults") : qsTrId("vocabQuizNext")
        enabled: view.answered
        isLoading: view.controller ? view.controller.saving : false
        onClicked: view.controller.next()
    }
}
