pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Listening
import Vesk.ProductTour

// One Hören Teil to work through: a 3-2-1 countdown, then the audio card and the questions; in
// exam mode the audio is fetched during the countdown and the exam time runs in the title bar.
// The floating button checks the answers, then saves them and opens the result.
Rectangle {
    id: page
    objectName: "listeningExercisePage"

    // The tour's stop on this page: the floating check button.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "listeningExercise"
        showcaseKeys: tour.active ? ["horenExercise"] : []
    }
    ProductTourFabShowcaseTarget {
        active: tour.active
        key: "horenExercise"
        item: fab
        title: qsTrId("productTourHorenExerciseTitle")
        description: qsTrId("productTourHorenExerciseDescription")
    }

    property string teilId
    property bool timed: false

    // Changes only with a new body, so the body is not rebuilt on every tick.
    readonly property string bodyToken: exercise.bodyShown ? exercise.bodyKey : ""

    color: VkTheme.palette.surface

    ListeningExerciseController {
        id: exercise
        type: page.teilId
        timed: page.timed
    }
    ProviderWatch {
        id: session
        provider: "listeningExerciseSession"
        argument: page.teilId
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        // The title wraps on narrow windows; the bar grows with it.
        height: Math.max(56, title.implicitHeight + 16)

        VkTertiaryButton {
            id: leave
            objectName: "listeningExerciseLeave"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 110
            label: qsTrId("listeningExerciseLeave")
            onClicked: {
                if (RootNavigator.router)
                    RootNavigator.router.pop();
            }
        }

        Text {
            id: title
            objectName: "listeningExerciseTitle"
            anchors.left: leave.right
            anchors.leftMargin: 8
            anchors.right: countdown.visible ? countdown.left : parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: exercise.titlePrefix + " · " + (page.timed ? qsTrId("listeningExerciseModeExam")
                                                              : qsTrId("listeningExerciseModeTraining"))
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }

        Text {
            id: countdown
            objectName: "listeningExerciseCountdown"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: page.timed && exercise.examTimerRunning && exercise.remainingSeconds >= 0
            text: exercise.countdownText
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.weight: Font.Bold
            color: VkTheme.palette.primary
        }
    }

    Item {
        id: content
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        Column {
            objectName: "listeningExerciseLoading"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: !exercise.loaded && !session.hasError
            spacing: 16

            VkSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 36
                color: VkTheme.palette.primary
            }
            Text {
                width: parent.width
                text: qsTrId("listeningExerciseLoading")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 16
                color: VkTheme.palette.onSurfaceVariant
            }
        }

        Column {
            objectName: "listeningExerciseError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: !exercise.loaded && session.hasError
            spacing: 16

            Text {
                width: parent.width
                text: !session.hasError ? ""
                      : session.noInternet ? qsTrId("listeningExerciseOfflineLoadError")
                                           : VkTexts.text(session.errorKey, session.errorArguments)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 16
                color: VkTheme.palette.error
            }
            VkPrimaryButton {
                objectName: "listeningExerciseRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                label: qsTrId("listeningExerciseRetry")
                compact: true
                onClicked: exercise.retry()
            }
        }

        // The preparation: 3, 2, 1.
        Column {
            objectName: "listeningPrepCountdown"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 480)
            visible: exercise.loaded && !exercise.bodyShown
            spacing: 16

            VkNumericCountdownDisplay {
                objectName: "listeningPrepCountdownDisplay"
                anchors.horizontalCenter: parent.horizontalCenter
                // Smaller in a short window, so that the line below stays in view.
                width: Math.max(48, Math.min(160, content.height - prepTitle.height - 48))
                height: width
                count: exercise.preparationSeconds
            }
            Text {
                id: prepTitle
                width: parent.width
                text: qsTrId("listeningPrepCountdownTitle")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 16
                color: VkTheme.palette.onSurfaceVariant
            }
        }

        // A new audio, revision or switch between the tour and live use gets a fresh body (and
        // player): the repeater makes a new one whenever the key changes.
        Repeater {
            model: page.bodyToken !== "" ? [page.bodyToken] : []
            delegate: ListeningExerciseLoadedBody {
                width: content.width
                height: content.height
                payload: exercise.payload
                teilPrompt: exercise.teilPrompt
                examMode: page.timed
                autoplay: page.timed
                grant: exercise.grants.grant
                preparationSource: exercise.preparationSource
                prefetch: exercise.prefetch
                noPlaysLeft: exercise.grants.noPlaysLeft
                playsAllowed: exercise.playsAllowed
                reviewed: exercise.reviewed
                live: exercise.live
                answerKey: exercise.answerKey
                answers: exercise.answers
                requestPlay: exercise.requester
                answerAction: exercise.reviewed ? null
                                                : function(questionId, optionId) { exercise.select(questionId, optionId); }
            }
        }
    }

    // The floating button: check, then save.
    Rectangle {
        id: fab
        objectName: "listeningExerciseFab"
        visible: exercise.actionShown
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        radius: 16
        color: VkTheme.palette.primary
        Accessible.role: Accessible.Button
        Accessible.name: fab.tip

        readonly property string tip: exercise.reviewed ? qsTrId("listeningExerciseSaveAnswers")
                                                        : qsTrId("listeningExerciseCheckAnswers")

        VkIcon {
            anchors.centerIn: parent
            visible: !exercise.busy
            icon: "check"
            size: 26
            color: VkTheme.palette.onPrimary
        }
        VkSpinner {
            anchors.centerIn: parent
            visible: exercise.busy
            width: 20
            height: 20
            color: VkTheme.palette.onPrimary
        }

        HoverHandler {
            id: fabHover
        }
        TapHandler {
            enabled: !exercise.busy
            onTapped: exercise.press()
        }
        ToolTip {
            visible: fabHover.hovered
            text: fab.tip
        }
    }
}
