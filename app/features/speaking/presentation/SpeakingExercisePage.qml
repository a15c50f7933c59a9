pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Speaking

// One speaking Teil as the exam runs it: the task to read (timed: under a countdown in the bar),
// a 3-2-1, then the call with the examiner, its timer, the camera request and the finish button.
// View-only shows the task alone.
Rectangle {
    id: page
    objectName: "speakingExercisePage"

    property string teilId
    property bool viewOnly: false
    readonly property alias controller: exercise

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real sidePadding: VkLayout.isMobile(layoutWidth) ? 16 : 24
    readonly property bool showsPrep: page.viewOnly || !exercise.speaking
    readonly property bool showsTask: exercise.viewOnly
        || (exercise.prepStage !== "countdown" && !exercise.ready)

    color: VkTheme.palette.surface

    SpeakingExerciseController {
        id: exercise
        objectName: "speakingExerciseController"
        teilId: page.teilId
        viewOnly: page.viewOnly
    }

    VkSpinner {
        objectName: "speakingExerciseLoading"
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: exercise.loading
        color: VkTheme.palette.primary
    }

    // The bar: always beside a missing Teil, in the prep phase, and view-only.
    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: !exercise.loading && (exercise.failed || exercise.notFound || page.showsPrep)
        height: visible ? 56 : 0

        VkIcon {
            id: backIcon
            objectName: "speakingExerciseBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow_back"
            size: 24
            interactive: true
            tooltip: qsTrId("speakingCallBack")
            tapAction: function() { exercise.back(); }
            Accessible.name: qsTrId("speakingCallBack")
        }

        Text {
            objectName: "speakingExerciseTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * (backIcon.x + backIcon.width + 8))
            visible: !page.viewOnly && !exercise.failed && !exercise.notFound
            text: exercise.timed ? exercise.prepClock : qsTrId("speakingExerciseTrainingLabel")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        Text {
            objectName: "speakingExerciseMessage"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * page.sidePadding)
            visible: exercise.failed || exercise.notFound
            text: exercise.failed ? qsTrId("speakingExerciseNetworkError")
                                  : qsTrId("speakingExerciseUnderDevelopment")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
            color: VkTheme.palette.onSurfaceVariant
        }

        // The prep view: the 3-2-1, a short wait after "ready", or the task.
        Item {
            id: prep
            anchors.fill: parent
            visible: !exercise.loading && !exercise.failed && !exercise.notFound && page.showsPrep

            VkNumericCountdownDisplay {
                objectName: "speakingExerciseCountdown"
                anchors.centerIn: parent
                visible: !page.viewOnly && exercise.prepStage === "countdown"
                count: exercise.countdown
            }

            VkSpinner {
                objectName: "speakingExerciseReadyWait"
                anchors.centerIn: parent
                width: 24
                height: 24
                visible: !page.viewOnly && exercise.ready && exercise.prepStage !== "countdown"
                color: VkTheme.palette.primary
            }

            Item {
                anchors.fill: parent
                visible: page.showsTask

                Text {
                    id: topicTitle
                    objectName: "speakingExerciseTopicTitle"
                    x: page.sidePadding
                    width: parent.width - 2 * page.sidePadding
                    topPadding: 8
                    visible: exercise.topicTitle !== ""
                    text: exercise.topicTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 24
                    font.weight: Font.Bold
                    color: VkTheme.palette.onSurface
                }

                VkScrollableContent {
                    id: task
                    objectName: "speakingExerciseTask"
                    anchors.top: topicTitle.visible ? topicTitle.bottom : parent.top
                    anchors.topMargin: topicTitle.visible ? 12 : 8
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: readyButton.visible ? readyButton.top : parent.bottom
                    anchors.bottomMargin: readyButton.visible ? 12 : 0

                    Column {
                        x: page.sidePadding
                        width: parent.width - 2 * page.sidePadding
                        bottomPadding: 16
                        spacing: 16

                        Text {
                            objectName: "speakingExerciseTopicDescription"
                            width: parent.width
                            visible: text !== ""
                            text: exercise.topicDescription
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 16
                            lineHeight: 1.3
                            color: VkTheme.palette.onSurface
                        }

                        Item {
                            objectName: "speakingExercisePicture"
                            width: parent.width
                            height: 220
                            visible: exercise.picturePath !== ""

                            VkAppImage {
                                anchors.fill: parent
                                path: exercise.picturePath
                            }
                            VkRoundedCornerMask {
                                anchors.fill: parent
                                radius: 12
                                color: page.color
                            }
                        }

                        Column {
                            id: points
                            width: parent.width
                            spacing: 8
                            visible: exercise.topicPoints.length > 0

                            Text {
                                objectName: "speakingExercisePointsHeading"
                                width: parent.width
                                text: qsTrId("speakingExercisePointsToCover")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 17
                                font.weight: Font.DemiBold
                                color: VkTheme.palette.onSurface
                            }
                            Repeater {
                                model: exercise.topicPoints
                                Text {
                                    required property string modelData
                                    required property int index
                                    objectName: "speakingExercisePoint" + index
                                    width: points.width
                                    text: (index + 1) + ". " + modelData
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 15
                                    color: VkTheme.palette.onSurface
                                }
                            }
                        }

                        Text {
                            objectName: "speakingExerciseKeywordsHint"
                            width: parent.width
                            text: qsTrId("speakingExerciseKeywordsHint")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            font.italic: true
                            color: VkTheme.palette.onSurfaceVariant
                        }

                        Text {
                            objectName: "speakingExerciseTopicDisappears"
                            width: parent.width
                            visible: exercise.timed && !page.viewOnly
                            text: qsTrId("speakingExerciseTopicDisappears")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            font.italic: true
                            color: VkTheme.palette.onSurfaceVariant
                        }
                    }
                }

                VkPrimaryButton {
                    id: readyButton
                    objectName: "speakingExerciseReady"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 16
                    visible: !page.viewOnly
                    label: qsTrId("speakingExerciseReady")
                    onClicked: exercise.markReady()
                }
            }
        }

        SpeakingStandardCallShell {
            id: call
            objectName: "speakingExerciseCall"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: actions.top }
            visible: !page.showsPrep && !exercise.loading && !exercise.failed && !exercise.notFound
            messages: exercise.thread
            timeLabel: exercise.timed ? exercise.elapsedClock : qsTrId("speakingExerciseTrainingLabel")
            micOn: exercise.micShownOn
            cameraOn: exercise.cameraOn
            cameraController: exercise.cameraController
            liveConnected: exercise.liveStarted
            controlsEnabled: !exercise.finishing
            topicTitle: exercise.topicTitle
            topicDescription: exercise.topicDescription
            quitAction: function() { exercise.quit(); }
            toggleMicAction: function() { exercise.toggleMic(); }
            toggleCameraAction: function() { exercise.toggleCamera(); }
        }

        // Below the call: the finish button, or after an empty transcript the way to speak again.
        Item {
            id: actions
            objectName: "speakingExerciseActions"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: call.visible ? 72 : 0
            visible: call.visible

            // The finish button of the speaking phase.
            Rectangle {
                id: finishButton
                objectName: "speakingExerciseFinish"
                visible: !exercise.canSpeakAgain
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 56
                height: 56
                radius: 16
                color: VkTheme.palette.primary
                Accessible.role: Accessible.Button
                Accessible.name: qsTrId("speakingExerciseFinish")

                VkIcon {
                    anchors.centerIn: parent
                    visible: !exercise.finishing
                    icon: "check"
                    size: 26
                    color: VkTheme.palette.onPrimary
                }
                VkSpinner {
                    objectName: "speakingExerciseFinishing"
                    anchors.centerIn: parent
                    visible: exercise.finishing
                    width: 22
                    height: 22
                    color: VkTheme.palette.onPrimary
                }

                HoverHandler {
                    id: finishHover
                }
                TapHandler {
                    onTapped: exercise.finish()
                }
                ToolTip {
                    visible: finishHover.hovered
                    text: qsTrId("speakingExerciseFinish")
                }
            }

            // After an empty transcript: the way to speak once more.
            VkPrimaryButton {
                objectName: "speakingExerciseSpeakAgain"
                visible: exercise.canSpeakAgain
                anchors.centerIn: parent
                compact: true
                leadingIcon: "mic"
                label: qsTrId("speakingExerciseSpeakAgain")
                onClicked: exercise.speakAgain()
            }
        }
    }

    // The camera request of the timed speaking phase; a tap outside does not close it.
    Dialog {
        id: cameraDialog
        objectName: "speakingExerciseCameraDialog"
        anchors.centerIn: parent
        width: Math.min(420, page.width - 32)
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: exercise.cameraDialogOpen && call.visible
        padding: 24
        bottomPadding: 12

        background: Rectangle {
            radius: 24
            color: VkTheme.palette.surfaceContainerHigh
        }
        header: null

        contentItem: Column {
            objectName: "speakingExerciseCameraContent"
            spacing: 16

            Text {
                objectName: "speakingExerciseCameraTitle"
                width: parent.width
                text: qsTrId("speakingExerciseCameraRequiredTitle")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }
            Text {
                objectName: "speakingExerciseCameraBody"
                width: parent.width
                text: qsTrId("speakingExerciseCameraRequiredBody")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: VkTheme.palette.onSurfaceVariant
            }
            Text {
                objectName: "speakingExerciseCameraError"
                width: parent.width
                visible: exercise.cameraDialogError !== ""
                text: VkTexts.text(exercise.cameraDialogError, [])
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: VkTheme.palette.error
            }
            Flow {
                width: parent.width
                layoutDirection: Qt.RightToLeft
                spacing: 8

                // While the camera starts, a spinner stands in for the label.
                VkTertiaryButton {
                    objectName: "speakingExerciseActivateCamera"
                    label: qsTrId("speakingExerciseActivateCamera")
                    enabled: !exercise.cameraDialogBusy
                    foregroundColor: exercise.cameraDialogBusy ? "transparent" : VkTheme.palette.primary
                    onClicked: exercise.activateCamera()

                    VkSpinner {
                        objectName: "speakingExerciseCameraBusy"
                        anchors.centerIn: parent
                        visible: exercise.cameraDialogBusy
                        width: 20
                        height: 20
                        color: VkTheme.palette.primary
                    }
                }
                VkTertiaryButton {
                    objectName: "speakingExerciseCameraCancel"
                    label: qsTrId("speakingExerciseCameraCancel")
                    enabled: !exercise.cameraDialogBusy
                    onClicked: exercise.cancelCameraDialog()
                }
            }
        }
    }
}
