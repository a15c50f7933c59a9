import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Speaking

// The setup of the examiner page: the examiner's introduction, then the topic choice.
Item {
    id: root

    required property SpeakingSivraLivePageController page

    readonly property bool topicChoice: page.setupPhase === SpeakingSivraLivePageController.TopicChoice

    // A new topic choice starts from its mode step.
    onTopicChoiceChanged: if (topicChoice) flowView.flowState.reset()

    // The error text and the way to a human partner, under either phase.
    component ErrorBlock: Column {
        id: block
        property string textId
        signal partnerRequested()
        spacing: 8
        visible: textId !== ""
        Text {
            objectName: "speakingSivraSetupError"
            width: parent.width
            text: block.textId !== "" ? qsTrId(block.textId) : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: VkTheme.palette.error
        }
        VkSecondaryButton {
            objectName: "speakingSivraPartnerButton"
            anchors.horizontalCenter: parent.horizontalCenter
            label: qsTrId("speakingSivraPracticeWithPartner")
            onClicked: block.partnerRequested()
        }
    }

    // The introduction.
    Item {
        id: intro
        objectName: "speakingSivraIntro"
        anchors.top: parent.top
        anchors.bottom: bottom.top
        anchors.bottomMargin: 12
        width: parent.width
        visible: !root.topicChoice

        Column {
            id: introHeading
            width: parent.width
            spacing: 4
            Text {
                width: parent.width
                text: qsTrId("speakingSivraEyebrow").toUpperCase()
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                font.weight: Font.DemiBold
                font.letterSpacing: 1
                color: VkTheme.palette.primary
            }
            Text {
                objectName: "speakingSivraTalkTitle"
                width: parent.width
                text: qsTrId("speakingSivraTalkTitle")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 26
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
            }
        }
        Rectangle {
            id: progress
            objectName: "speakingSivraTopicsLoading"
            anchors.top: introHeading.bottom
            anchors.topMargin: visible ? 8 : 0
            width: parent.width
            height: visible ? 2 : 0
            visible: root.page.topicsLoading
            color: VkTheme.withAlpha(VkTheme.palette.primary, 0.2)
            clip: true
            Rectangle {
                width: parent.width / 3
                height: parent.height
                color: VkTheme.palette.primary
                NumberAnimation on x {
                    running: progress.visible
                    loops: Animation.Infinite
                    from: -progress.width / 3
                    to: progress.width
                    duration: 1200
                }
            }
        }

        Item {
            id: pictureArea
            anchors.top: progress.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            width: parent.width
            VkAppImage {
                objectName: "speakingSivraExaminerPicture"
                anchors.centerIn: parent
                width: parent.width
                height: root.page.examinerPictureHeight(pictureArea.height)
                path: root.page.examinerImage
                fillMode: Image.PreserveAspectFit
                fallbackIcon: "smart_toy"
                fallbackIconSize: 60
                placeholderColor: "transparent"
            }
        }
    }

    // The topic choice.
    Item {
        objectName: "speakingSivraTopicChoice"
        anchors.top: parent.top
        anchors.bottom: bottom.top
        anchors.bottomMargin: bottom.height > 0 ? 12 : 0
        width: parent.width
        visible: root.topicChoice

        Item {
            id: choiceHeader
            width: parent.width
            height: Math.max(toIntro.visible ? toIntro.height : 0, howTo.implicitHeight)
            VkIcon {
                id: toIntro
                objectName: "speakingSivraBackToIntro"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.page.topicStep === SpeakingSivraTopicFlowState.Mode
                icon: "arrow_back"
                size: 24
                interactive: true
                enabled: !root.page.starting
                opacity: enabled ? 1 : 0.38
                tapAction: function() { root.page.backToIntro(); }
            }
            Text {
                id: howTo
                objectName: "speakingSivraHowToStart"
                anchors.left: toIntro.visible ? toIntro.right : parent.left
                anchors.leftMargin: toIntro.visible ? 8 : 0
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("speakingSivraHowToStart")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 20
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
            }
        }

        VkScrollableContent {
            id: flowScroll
            objectName: "speakingSivraTopicScroll"
            anchors.top: choiceHeader.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            width: parent.width

            SpeakingSivraTopicFlow {
                id: flowView
                objectName: "speakingSivraTopicFlow"
                width: flowScroll.width - 12
                topics: root.page.topics
                selectedTopicId: root.page.selectedTopicId
                choicesEnabled: !root.page.starting
                startFailed: root.page.setupErrorText !== ""
                onTopicSelected: (topicId) => root.page.selectTopic(topicId)
                onStartRequested: (topicId) => root.page.startWithTopic(topicId)
                onStepReported: (step) => root.page.setTopicStep(step)
            }
        }
    }

    // Under either phase: the error with the way to a partner, then the phase's start button.
    Column {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 12
        ErrorBlock {
            width: parent.width
            textId: root.page.setupErrorText
            onPartnerRequested: root.page.goToPeerHub()
        }
        VkPrimaryButton {
            objectName: "speakingSivraStartButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !root.topicChoice
            label: qsTrId("speakingSivraStart")
            isLoading: root.page.starting
            enabled: !root.page.starting && !root.page.topicsLoading
            onClicked: root.page.introStart()
        }
        VkPrimaryButton {
            objectName: "speakingSivraTopicStartButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.topicChoice && root.page.topicStartShown
            label: qsTrId("speakingSivraStart")
            onClicked: root.page.startFromSetup()
        }
    }
}
