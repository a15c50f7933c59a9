import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.ExamDay

// One timed block: its body (Lesen and Sprachbausteine, Hören or Schreiben) under the clock of
// the block, a line of the time left and a strip that tells whether the answers are saved. The
// floating button submits after a confirmation; the block is submitted by itself when its time
// is up. After a submission a notice tells what follows, then the attempt shows again.
Rectangle {
    id: page
    objectName: "examDayBlockPage"

    property string attemptId
    property string block

    readonly property bool paper: controller.paperLoaded
    readonly property bool bodyShown: controller.phase === "ready" || controller.phase === "submitting"
                                      || controller.phase === "submitted"

    color: VkTheme.palette.scaffoldBackground

    ExamDayBlockPageController {
        id: controller
        objectName: "examDayBlockPageController"
        attemptId: page.attemptId
        block: page.block
        onConfirmSubmitRequested: confirmDialog.open()
        onNoticeRequested: (timeUp, late, unsent) => {
            notice.icon = timeUp ? "hourglass_empty" : "check";
            notice.title = timeUp ? qsTrId("examDayTimeUp") : qsTrId("examDayBlockSubmitted");
            notice.message = unsent ? qsTrId("examDaySubmittedLateUnsent")
                           : late ? qsTrId("examDaySubmittedLate") : qsTrId("examDayResultsFollow");
            notice.open();
        }
        // The automatic submission left while the confirmation was open: its outcome follows.
        onPhaseChanged: {
            if (phase !== "ready")
                confirmDialog.close();
        }
    }

    ExamDayDialog {
        id: confirmDialog
        objectName: "examDaySubmitConfirm"
        icon: "check"
        title: qsTrId("examDaySubmitBlockTitle")
        message: qsTrId("examDaySubmitBlockMessage")
        mainLabel: qsTrId("examDaySubmitBlock")
        secondLabel: qsTrId("examDayCancel")
        dismissible: true
        onMainPressed: controller.confirmSubmit(true)
    }

    ExamDayDialog {
        id: notice
        objectName: "examDaySubmitNotice"
        mainLabel: qsTrId("examDayNoticeContinue")
        onMainPressed: controller.noticeClosed()
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.max(56, blockTitle.height + 16)

        VkIcon {
            id: back
            objectName: "examDayBlockBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow_back"
            size: 24
            interactive: true
            tapAction: function() { if (RootNavigator.router) RootNavigator.router.pop(); }
        }
        // Wraps rather than cuts the block's name on a narrow window.
        Text {
            id: blockTitle
            objectName: "examDayBlockTitle"
            anchors.left: back.right
            anchors.leftMargin: 16
            anchors.right: pill.visible ? pill.left : parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: VkTexts.of(controller.blockName)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: VkLayout.isMobile(page.width) ? 16 : 18
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
        ExamTimePill {
            id: pill
            objectName: "examTimePill"
            visible: page.paper
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            countdown: controller.countdown
            low: controller.low
        }
    }

    ExamTimeLine {
        id: timeLine
        objectName: "examTimeLine"
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        visible: controller.hasPlannedTime
        height: 3
        fraction: controller.timeFraction
        low: controller.low
    }
    Rectangle {
        objectName: "examTimeDivider"
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        visible: !controller.hasPlannedTime
        height: 1
        color: VkTheme.palette.outline
    }

    Item {
        id: bodyArea
        anchors { left: parent.left; right: parent.right; top: bar.bottom; topMargin: 3 }
        anchors.bottom: strip.visible ? strip.top : parent.bottom
        anchors.bottomMargin: strip.visible ? 4 : 0

        VkSpinner {
            anchors.centerIn: parent
            width: 36
            height: 36
            visible: controller.phase === "loading"
            color: VkTheme.palette.primary
        }

        ExamDayErrorView {
            objectName: "examDayBlockError"
            anchors.fill: parent
            visible: controller.phase === "error"
            message: VkTexts.of(controller.errorKey)
            retryLabel: qsTrId("examDayRetry")
            onRetry: controller.retry()
        }

        // Time is up or the block is locked: the body shows what was answered and takes nothing more.
        Rectangle {
            id: closedBanner
            objectName: "examDayAnswersClosed"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            visible: page.bodyShown && controller.answersClosed
            height: visible ? closedText.implicitHeight + 16 : 0
            color: VkTheme.palette.errorContainer

            Text {
                id: closedText
                objectName: "examDayAnswersClosedText"
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                text: qsTrId("examDayAnswersClosed")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: VkTheme.palette.onErrorContainer
            }
        }

        Loader {
            id: body
            objectName: "examDayBlockBody"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; top: closedBanner.bottom }
            enabled: controller.answersOpen
            active: page.bodyShown
            sourceComponent: page.block === "HOEREN" ? hoerenBody : page.block === "SCHREIBEN" ? schreibenBody
                                                                                               : lesenBody
        }
    }

    ExamSaveStrip {
        id: strip
        objectName: "examSaveStrip"
        visible: page.paper
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: fab.visible ? 76 : 8
        saveState: controller.saveState
        counter: VkTexts.of(controller.counter)
    }

    Component {
        id: lesenBody
        ExamLesenSprachbausteineBody { }
    }
    Component {
        id: hoerenBody
        ExamHoerenBody { }
    }
    Component {
        id: schreibenBody
        ExamSchreibenBody { }
    }
    // The body works on this page's session.
    Binding {
        target: body.item; property: "blockPage"; value: controller
        when: body.item !== null
    }

    // The floating submit button, in the secondary colours.
    Rectangle {
        id: fab
        objectName: "examDaySubmitButton"
        visible: controller.submitShown
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: 56
        width: Math.min(fabRow.implicitWidth + 40, page.width - 32)
        radius: 16
        color: VkTheme.palette.secondaryContainer
        opacity: controller.submitting ? 0.8 : 1

        Row {
            id: fabRow
            anchors.centerIn: parent
            spacing: 8

            Item {
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter

                VkIcon {
                    anchors.centerIn: parent
                    visible: !controller.submitting
                    icon: "check"
                    size: 20
                    color: VkTheme.palette.onSecondaryContainer
                }
                VkSpinner {
                    objectName: "examDaySubmitSpinner"
                    anchors.fill: parent
                    visible: controller.submitting
                    strokeWidth: 2
                    color: VkTheme.palette.onSecondaryContainer
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("examDaySubmitBlock")
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSecondaryContainer
            }
        }

        MouseArea {
            anchors.fill: parent
            enabled: controller.phase === "ready"
            cursorShape: Qt.PointingHandCursor
            onClicked: controller.requestSubmit()
        }
    }
}
