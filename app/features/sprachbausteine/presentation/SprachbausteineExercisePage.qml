import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Sprachbausteine
import Vesk.ProductTour

// One gap-text Teil to work through: the letter with a drop-down per gap, 18 minutes counted down
// in the title bar when timed, a floating button that checks the answers and then saves them.
Rectangle {
    id: page
    objectName: "sprachbausteineExercisePage"

    // The tour's stop on this page: the floating check button.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "sprachbausteineExercise"
        showcaseKeys: tour.active ? ["sprachbausteineExercise"] : []
    }
    ProductTourFabShowcaseTarget {
        active: tour.active
        key: "sprachbausteineExercise"
        item: fab
        title: qsTrId("productTourSprachbausteineExerciseTitle")
        description: qsTrId("productTourSprachbausteineExerciseDescription")
    }

    property string teilId
    property bool timed: false

    color: VkTheme.palette.surface

    SprachbausteineExerciseController {
        id: exercise
        type: page.teilId
        timed: page.timed
    }
    ProviderWatch {
        id: payload
        provider: "sprachbausteineExercisePayload"
    }

    // The countdown starts after the first frame.
    Timer {
        interval: 0
        running: page.timed
        onTriggered: exercise.startCountdown(1080)
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56

        VkIcon {
            id: backIcon
            objectName: "sprachbausteineExerciseBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow_back"
            size: 24
            interactive: true
            tapAction: function() {
                if (RootNavigator.router)
                    RootNavigator.router.pop();
            }
            Accessible.name: "back"
        }

        Row {
            anchors.left: backIcon.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            Text {
                objectName: "sprachbausteineExerciseTitle"
                width: Math.min(implicitWidth, parent.width - (countdown.visible ? countdown.width + parent.spacing : 0))
                text: exercise.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }

            Text {
                id: countdown
                objectName: "sprachbausteineExerciseCountdown"
                visible: page.timed
                text: exercise.countdownText
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: exercise.remainingSeconds >= 0 && exercise.remainingSeconds < 60
                       ? VkTheme.palette.error : VkTheme.palette.primary
            }
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        VkSpinner {
            objectName: "sprachbausteineExerciseLoading"
            anchors.centerIn: parent
            width: 36
            height: 36
            visible: !exercise.loaded && !payload.hasError
            color: VkTheme.palette.primary
        }

        Column {
            objectName: "sprachbausteineExerciseError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: !exercise.loaded && payload.hasError
            spacing: 16

            Text {
                width: parent.width
                text: payload.hasError ? VkTexts.text(payload.errorKey, payload.errorArguments) : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 16
                color: VkTheme.palette.onSurface
            }
            VkPrimaryButton {
                objectName: "sprachbausteineExerciseRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                label: qsTrId("sprachbausteineRetry")
                compact: true
                onClicked: exercise.retry()
            }
        }

        LuckentextBody {
            objectName: "sprachbausteineExerciseBody"
            anchors.fill: parent
            visible: exercise.loaded
            teil: exercise.teil
            selectedAnswers: exercise.answers
            reviewMode: exercise.review
            onSelect: function(gapId, choiceId) { exercise.select(gapId, choiceId); }
        }
    }

    // The floating button: check, then save.
    Rectangle {
        id: fab
        objectName: "sprachbausteineExerciseFab"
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
        Accessible.name: fabTip.text

        readonly property string tip: exercise.review ? qsTrId("sprachbausteineSaveAndFinish")
                                                      : qsTrId("sprachbausteineCheckAnswers")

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
            color: VkTheme.palette.onPrimary
        }

        HoverHandler {
            id: fabHover
        }
        TapHandler {
            onTapped: exercise.press()
        }
        ToolTip {
            id: fabTip
            visible: fabHover.hovered
            text: fab.tip
        }
    }
}
