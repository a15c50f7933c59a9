import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.GrammarDaily

// One QCM session of a level: the cards from where the learner stopped, "Check", then the
// verdict on the card and "Next card" or "Finish"; in a timed session the countdown at the right
// of the app bar. The back arrow leaves the session for the level's configuration.
Rectangle {
    id: page
    objectName: "grammarQcmExercisePage"

    property string level: "1"
    property bool timed: false

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real sideMargin: VkLayout.isMobile(layoutWidth) ? 16 : 24
    readonly property var exercise: controller.exercise
    readonly property bool answered: controller.verdict === true || controller.verdict === false

    color: VkTheme.palette.scaffoldBackground

    GrammarQcmExerciseController {
        id: controller
        objectName: "grammarQcmController"
        level: page.level
        timed: page.timed
    }

    VkModuleAppBar {
        id: bar
        objectName: "grammarQcmBar"
        width: parent.width
        title: qsTrId("grammarQcmLevelTitle").arg(controller.levelNumber)
        onBack: controller.back()

        Text {
            objectName: "grammarQcmCountdown"
            visible: controller.countdownRunning
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: DurationFormat.formatTimerDisplay(controller.remainingSeconds)
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Bold
            color: VkTheme.palette.primary
        }
    }

    VkSpinner {
        objectName: "grammarQcmLoading"
        visible: controller.phase === "starting" || controller.phase === "locked"
        anchors.centerIn: parent
        width: 36
        height: 36
        strokeWidth: 3
        color: VkTheme.palette.primary
    }

    VkEmptyStateBody {
        objectName: "grammarQcmEmpty"
        visible: controller.phase === "failed" || controller.phase === "empty"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        reason: controller.phase === "failed" ? EmptyStateReason.LoadFailed : EmptyStateReason.NoData
        retryable: true
        onRetry: controller.retry()
    }

    Item {
        id: session
        visible: controller.phase === "card" && page.exercise !== undefined && page.exercise !== null
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: page.sideMargin
        anchors.rightMargin: page.sideMargin

        Item {
            id: header
            width: parent.width
            height: 44
            Text {
                objectName: "grammarQcmHeader"
                anchors.left: parent.left
                anchors.right: points.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("grammarQcmOverline")
                      + qsTrId("grammarQcmCardOf").arg(controller.index + 1).arg(controller.cardCount)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurfaceVariant
            }
            Text {
                id: points
                objectName: "grammarQcmPoints"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("grammarQcmPoints").arg(controller.score)
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Bold
                color: VkTheme.palette.primary
            }
        }
        Rectangle {
            id: track
            anchors.top: header.bottom
            width: parent.width
            height: 4
            radius: 2
            color: VkTheme.palette.surfaceContainerHighest
            Rectangle {
                objectName: "grammarQcmProgressBar"
                height: parent.height
                radius: 2
                width: controller.cardCount > 0 ? parent.width * (controller.index + 1) / controller.cardCount : 0
                color: VkTheme.palette.primary
            }
        }

        // Keyed by the exercise id: every question starts with a fresh card.
        Loader {
            id: cardLoader
            objectName: "grammarQcmCardLoader"
            anchors.top: track.bottom
            anchors.topMargin: 16
            anchors.bottom: button.top
            anchors.bottomMargin: 16
            width: parent.width
            readonly property string key: page.exercise ? page.exercise.id : ""
            onKeyChanged: {
                sourceComponent = null;
                if (key !== "")
                    sourceComponent = page.exercise.kind === "cloze" ? clozeCard : mcqCard;
            }
            // The card's inputs follow the controller; the card itself holds no state.
            onLoaded: {
                const card = item;
                const cloze = page.exercise.kind === "cloze";
                card.prompt = Qt.binding(function() { return page.exercise ? page.exercise.prompt : ""; });
                card.verdict = Qt.binding(function() { return controller.verdict; });
                card.explanationText = Qt.binding(function() { return controller.explanation; });
                if (cloze) {
                    card.text = Qt.binding(function() { return controller.clozeText; });
                    card.inputEnabled = Qt.binding(function() { return !page.answered; });
                    card.label = Qt.binding(function() { return qsTrId("grammarQcmClozeLabel"); });
                    card.hint = Qt.binding(function() { return qsTrId("grammarQcmClozeHint"); });
                    card.correctAnswerText = Qt.binding(function() {
                        return page.answered && page.exercise ? page.exercise.answer : undefined;
                    });
                    card.edited.connect(function(text) { controller.setClozeText(text); });
                    // Enter after typing does what "Prüfen" does, when it could be pressed.
                    card.submitted.connect(function() {
                        if (!page.answered && button.enabled)
                            controller.validate();
                    });
                } else {
                    card.options = Qt.binding(function() {
                        return page.exercise && page.exercise.options ? page.exercise.options : [];
                    });
                    card.selectedOption = Qt.binding(function() { return controller.selectedOption; });
                    card.label = Qt.binding(function() { return qsTrId("grammarQcmMcqLabel"); });
                    card.correctAnswerText = Qt.binding(function() {
                        return page.answered && page.exercise ? page.exercise.answer : "";
                    });
                    card.choose.connect(function(option) { controller.choose(option); });
                }
            }
        }

        VkPrimaryButton {
            id: button
            objectName: "grammarQcmButton"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            width: parent.width
            label: !page.answered ? qsTrId("grammarQcmCheck")
                 : controller.isLastCard ? qsTrId("grammarQcmFinish") : qsTrId("grammarQcmNextCard")
            enabled: page.answered ? !controller.finishing : controller.canCheck
            onClicked: page.answered ? controller.nextOrFinish() : controller.validate()
        }
    }

    Component {
        id: mcqCard
        GrammarMcqCard {
            objectName: "grammarMcqCard"
        }
    }

    Component {
        id: clozeCard
        GrammarClozeCard {
            objectName: "grammarClozeCard"
        }
    }
}
