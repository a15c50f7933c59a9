import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Speaking

// The microphone and voice test: whether German recognition and a German voice are installed,
// single utterances with the push-to-talk button, and the examiner's voice.
Rectangle {
    id: page
    objectName: "speakingSttSandboxPage"

    readonly property real margin: VkLayout.isMobile(width) ? 16 : 24

    color: VkTheme.palette.surface

    SpeakingSttSandboxController {
        id: controller
        objectName: "speakingSttSandboxController"
    }
    Component.onCompleted: controller.initSpeech()

    VkModuleAppBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTrId("speakingSttSandboxTitle")
        onBack: {
            if (RootNavigator.router)
                RootNavigator.router.pop();
        }
    }

    VkScrollableContent {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Column {
            x: page.margin
            width: parent.width - 2 * page.margin
            topPadding: 8
            bottomPadding: 24
            spacing: 12

            Text {
                objectName: "speakingSttSandboxInstructions"
                width: parent.width
                text: qsTrId("speakingSttSandboxInstructions")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: VkTheme.palette.onSurfaceVariant
            }
            Text {
                objectName: "speakingSttSandboxUnavailable"
                visible: controller.ready && !controller.available
                width: parent.width
                text: qsTrId("speakingSttSandboxUnavailable")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: VkTheme.palette.error
            }
            Text {
                objectName: "speakingSttSandboxLocaleStatus"
                visible: controller.sttDiagnosed
                width: parent.width
                text: controller.germanInstalled ? qsTrId("speakingSttSandboxGermanDetected")
                                                 : qsTrId("speakingSttSandboxGermanMissing").arg(controller.localeCount)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: controller.germanInstalled ? VkTheme.palette.primary : VkTheme.palette.error
            }
            Text {
                objectName: "speakingSttSandboxVoiceStatus"
                visible: controller.ttsDiagnosed
                width: parent.width
                text: controller.voiceName !== ""
                    ? qsTrId("speakingSttSandboxVoiceLine").arg(controller.voiceName).arg(controller.voiceLocale)
                    : qsTrId("speakingSttSandboxNoGermanVoice")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: controller.voiceOk ? VkTheme.palette.primary : VkTheme.palette.error
            }
            Item {
                width: 1
                height: 20
            }
            SpeakingPushToTalkButton {
                objectName: "speakingPushToTalkButton"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 72
                enabled: controller.ready && controller.available
                recording: controller.recording
                processing: false
                onTapped: controller.tapPushToTalk()
            }
            Item {
                width: 1
                height: 20
            }
            VkSecondaryButton {
                objectName: "speakingSttSandboxTestVoice"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 400)
                label: qsTrId("speakingSttSandboxTestVoice")
                onClicked: controller.testVoice()
            }
            Item {
                width: 1
                height: 20
            }
            Text {
                width: parent.width
                text: qsTrId("speakingSttSandboxLastTranscription")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }
            Rectangle {
                width: parent.width
                height: transcript.implicitHeight + 24
                radius: 12
                color: VkTheme.palette.surfaceContainerLow
                border.width: 1
                border.color: VkTheme.palette.outlineVariant
                TextEdit {
                    id: transcript
                    objectName: "speakingSttSandboxTranscript"
                    x: 12
                    y: 12
                    width: parent.width - 24
                    readOnly: true
                    selectByMouse: true
                    text: controller.hasTranscript ? controller.lastTranscript : qsTrId("speakingSttSandboxNothingYet")
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 15
                    color: controller.hasTranscript ? VkTheme.palette.onSurface : VkTheme.palette.onSurfaceVariant
                }
            }
        }
    }
}
