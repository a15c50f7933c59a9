pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.ExamDay

// The Sprechen part of an attempt: the examiner gives each task, the learner speaks (or types
// what they said when there is no speech recognition) and sends each Teil once, after a
// confirmation. Sent Teile are marked and never offered again.
Rectangle {
    id: page
    objectName: "examDaySpeakingPage"

    property string attemptId

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real sideInset: VkLayout.isMobile(layoutWidth) ? 16 : 24
    // The longest text the typed panel takes.
    readonly property int typedMaxLength: 10000

    color: VkTheme.palette.scaffoldBackground

    ExamDaySpeakingPageController {
        id: speaking
        objectName: "examDaySpeakingPageController"
        attemptId: page.attemptId
        onReviewRequested: reviewDialog.open()
        onTypedTextSent: typedField.clear()
    }

    ExamDayDialog {
        id: reviewDialog
        objectName: "examDaySpeakingReview"
        icon: "send"
        title: qsTrId("examDaySpeakingReviewTitle")
        message: qsTrId("examDaySpeakingReviewMessage")
        mainLabel: qsTrId("examDaySpeakingSend")
        secondLabel: qsTrId("examDayCancel")
        dismissible: true
        focus: true // Escape dismisses it too
        onMainPressed: speaking.confirmSend(true)
        onSecondPressed: speaking.confirmSend(false)
        onDismissed: speaking.confirmSend(false)
    }

    VkModuleAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        onBack: speaking.leave()

        // The same title in every language.
        Text {
            objectName: "examDaySpeakingPageTitle"
            x: 64
            width: parent.width - x - 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("examDaySpeakingTitle")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
    }

    VkSpinner {
        objectName: "examDaySpeakingStarting"
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: !speaking.ready
        color: VkTheme.palette.primary
    }

    VkScrollableContent {
        objectName: "examDaySpeakingScroll"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: speaking.ready

        Column {
            x: page.sideInset
            width: page.width - 2 * page.sideInset
            topPadding: 16
            bottomPadding: 24
            spacing: 12

            Text {
                objectName: "examDaySpeakingIntro"
                width: parent.width
                text: qsTrId("examDaySpeakingIntro")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.3
                font.pixelSize: 14
                color: VkTheme.palette.onSurfaceVariant
            }

            Repeater {
                // Three cards for good; their marks follow the controller.
                model: 3
                delegate: ExamDayCard {
                    id: teilCard
                    required property int index
                    readonly property var mark: speaking.teile[index]
                    readonly property int teil: index + 1
                    readonly property bool sent: mark.sent
                    readonly property bool current: mark.current
                    objectName: "examDaySpeakingTeil_" + teil
                    width: page.width - 2 * page.sideInset
                    // Sent Teile never react; none reacts while something is recorded or sent.
                    tapAction: sent || speaking.sending || speaking.recording
                               ? null : function() { speaking.selectTeil(teilCard.teil); }

                    Item {
                        width: parent.width
                        height: Math.max(24, teilLabel.height, sentPill.visible ? sentPill.height : 0)

                        VkIcon {
                            id: teilIcon
                            objectName: "examDaySpeakingTeilIcon"
                            anchors.verticalCenter: parent.verticalCenter
                            icon: teilCard.sent ? "check_circle"
                                  : teilCard.current ? "radio_button_checked" : "radio_button_unchecked"
                            size: 24
                            color: teilCard.sent || teilCard.current ? VkTheme.palette.primary
                                                                     : VkTheme.palette.onSurfaceVariant
                        }
                        Text {
                            id: teilLabel
                            objectName: "examDaySpeakingTeilLabel"
                            x: teilIcon.width + 12
                            width: parent.width - x - (sentPill.visible ? sentPill.width + 8 : 0)
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("examDaySpeakingTeil").arg(teilCard.teil)
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 16
                            font.weight: teilCard.current ? Font.DemiBold : Font.Normal
                            color: VkTheme.palette.onSurface
                        }
                        ExamDayPill {
                            id: sentPill
                            objectName: "examDaySpeakingSentPill"
                            visible: teilCard.sent
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.width / 2)
                            label: qsTrId("examDaySpeakingSent")
                            backgroundColor: VkTheme.palette.primaryContainer
                            textColor: VkTheme.palette.onPrimaryContainer
                        }
                    }
                }
            }

            Item { width: 1; height: 4; visible: !speaking.allSent }

            // The microphone panel.
            Column {
                objectName: "examDaySpeakingMicPanel"
                visible: !speaking.allSent && speaking.speechAvailable
                width: parent.width
                spacing: 8

                VkPrimaryButton {
                    objectName: "examDaySpeakingMicButton"
                    width: parent.width
                    enabled: !speaking.sending
                    label: speaking.recording ? qsTrId("examDaySpeakingStop") : qsTrId("examDaySpeakingStart")
                    leadingIcon: speaking.recording ? "stop" : "mic"
                    backgroundColor: speaking.recording ? VkTheme.palette.error : VkTheme.palette.primary
                    foregroundColor: speaking.recording ? VkTheme.palette.onError : VkTheme.palette.onPrimary
                    onClicked: {
                        if (speaking.recording)
                            speaking.stopRecording();
                        else
                            speaking.startRecording();
                    }
                }
                Text {
                    objectName: "examDaySpeakingListening"
                    visible: speaking.recording
                    width: parent.width
                    text: qsTrId("examDaySpeakingListening")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 13
                    color: VkTheme.palette.onSurfaceVariant
                }
            }

            // The typed panel.
            Column {
                objectName: "examDaySpeakingTypedPanel"
                visible: !speaking.allSent && !speaking.speechAvailable
                width: parent.width
                spacing: 12

                Text {
                    objectName: "examDaySpeakingTypedNote"
                    width: parent.width
                    text: qsTrId("examDaySpeakingTypedNote")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: VkTheme.palette.onSurfaceVariant
                }

                // The outlined field: 4 lines high at first, growing to 10, then scrolling.
                Rectangle {
                    id: typedBox
                    width: parent.width
                    readonly property real lineHeight: typedMetrics.height
                    readonly property real padding: 12
                    height: Math.min(Math.max(typedField.contentHeight, 4 * lineHeight), 10 * lineHeight)
                            + 2 * padding + 2
                    radius: 12
                    color: VkTheme.palette.surfaceContainerLowest
                    border.width: typedField.activeFocus ? 2 : 1
                    border.color: typedField.activeFocus ? VkTheme.palette.primary : VkTheme.palette.outline

                    FontMetrics {
                        id: typedMetrics
                        font: typedField.font
                    }

                    ScrollView {
                        id: typedScroll
                        anchors.fill: parent
                        anchors.margins: 1
                        clip: true

                        TextArea {
                            id: typedField
                            objectName: "examDaySpeakingTypedField"
                            width: typedScroll.availableWidth
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            placeholderText: qsTrId("examDaySpeakingTypedHint")
                            placeholderTextColor: VkTheme.palette.onSurfaceVariant
                            color: VkTheme.palette.onSurface
                            selectByMouse: true
                            font.pixelSize: 15
                            padding: typedBox.padding
                            background: null
                            Accessible.name: qsTrId("examDaySpeakingTypedHint")
                            onTextChanged: {
                                // At most typedMaxLength characters, however they arrive.
                                if (length > page.typedMaxLength)
                                    remove(page.typedMaxLength, length);
                            }
                        }
                    }
                }

                VkPrimaryButton {
                    objectName: "examDaySpeakingSendTyped"
                    width: parent.width
                    enabled: !speaking.sending
                    label: qsTrId("examDaySpeakingSend")
                    leadingIcon: "send"
                    onClicked: speaking.sendTyped(typedField.text)
                }
            }
        }
    }
}
