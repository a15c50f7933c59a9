pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.ExamDay

// One attempt: its blocks in order with their states and the time left of a running one, the
// Sprechen part, and the result once every block is submitted. Only the next block opens.
Rectangle {
    id: page
    objectName: "examDayAttemptPage"

    property string attemptId

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool narrow: VkLayout.isMobile(layoutWidth)
    readonly property real sideInset: narrow ? 16 : 24

    color: VkTheme.palette.scaffoldBackground

    ExamDayAttemptPageController {
        id: attempt
        objectName: "examDayAttemptPageController"
        attemptId: page.attemptId
        onConfirmStartRequested: (wireId, minutes) => {
            startDialog.wireId = wireId;
            startDialog.minutes = minutes;
            startDialog.open();
        }
    }

    ExamDayStartDialog {
        id: startDialog
        objectName: "examDayStartDialog"
        onAnswered: (wireId, confirmed) => attempt.confirmStart(wireId, confirmed)
    }

    VkModuleAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.max(56, barTitle.height + 16)
        onBack: attempt.leave()

        // Wraps rather than cuts the title on a narrow window.
        Text {
            id: barTitle
            objectName: "examDayAttemptTitle"
            x: 64
            width: parent.width - x - 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("examDayTitle")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
    }

    VkSpinner {
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: attempt.loading
        color: VkTheme.palette.primary
    }

    ExamDayErrorView {
        objectName: "examDayAttemptError"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: attempt.hasError
        message: VkTexts.of(attempt.errorKey)
        retryLabel: qsTrId("examDayRetry")
        onRetry: attempt.retry()
    }

    VkScrollableContent {
        objectName: "examDayAttemptScroll"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: !attempt.loading && !attempt.hasError

        Column {
            x: page.sideInset
            width: page.width - 2 * page.sideInset
            topPadding: 16
            bottomPadding: 16

            Text {
                objectName: "examDayAttemptRules"
                width: parent.width
                text: qsTrId("examDayAttemptRules")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: VkTheme.palette.onSurfaceVariant
            }
            Item { width: 1; height: 16 }

            Repeater {
                model: attempt.blocks
                delegate: Column {
                    id: entry
                    required property var modelData
                    required property int index
                    width: page.width - 2 * page.sideInset

                    ExamDayBlockCard {
                        objectName: "examDayBlock_" + entry.modelData.wireId
                        width: parent.width
                        block: entry.modelData
                        timeLeft: attempt.tick >= 0 ? attempt.timeLeftAt(entry.index) : ""
                        narrow: page.narrow
                        onOpenRequested: attempt.openBlock(entry.modelData.wireId)
                    }
                    Item { width: 1; height: 16 }
                }
            }

            ExamDayCard {
                objectName: "examDaySpeakingEntry"
                visible: attempt.aiGraded
                width: parent.width
                tapAction: function() { attempt.openSpeaking(); }

                Item {
                    width: parent.width
                    height: Math.max(speakingText.height, 24)

                    VkIcon {
                        id: micIcon
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "mic"
                        size: 24
                        color: VkTheme.palette.primary
                    }
                    Column {
                        id: speakingText
                        x: micIcon.width + 16
                        width: parent.width - x - 32
                        anchors.verticalCenter: parent.verticalCenter

                        Text {
                            width: parent.width
                            text: qsTrId("examDaySpeakingTitle")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            color: VkTheme.palette.onSurface
                        }
                        Text {
                            width: parent.width
                            text: qsTrId("examDaySpeakingLine")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: VkTheme.palette.onSurfaceVariant
                        }
                    }
                    VkIcon {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "chevron_right"
                        size: 24
                        color: VkTheme.palette.onSurfaceVariant
                    }
                }
            }

            Text {
                objectName: "examDaySpeakingManual"
                visible: !attempt.aiGraded
                width: parent.width
                text: qsTrId("examDaySpeakingManual")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: VkTheme.palette.onSurfaceVariant
            }

            Item { width: 1; height: 24; visible: attempt.allSubmitted }
            VkPrimaryButton {
                objectName: "examDayAttemptResult"
                visible: attempt.allSubmitted
                width: parent.width
                label: qsTrId("examDayViewResult")
                onClicked: attempt.openResult()
            }
        }
    }
}
