import QtQuick
import Vesk.Ui
import Vesk.Speaking

// How the learner finds the examiner's topic: a random draw or a pick from the carousel. One step
// shows at a time, cross-faded; the logic is SpeakingSivraTopicFlowState's.
Item {
    id: root

    property var topics: []
    property string selectedTopicId
    property bool choicesEnabled: true
    property bool startFailed: false
    // What the page hears: the selected topic, the topic to start with, the new step.
    signal topicSelected(string topicId)
    signal startRequested(string topicId)
    signal stepReported(int step)

    readonly property alias flowState: flow
    readonly property bool desktop: VkLayout.isDesktop(root.Window.width > 0 ? root.Window.width : width)

    implicitHeight: flow.step === SpeakingSivraTopicFlowState.Mode ? modeView.implicitHeight
                  : flow.step === SpeakingSivraTopicFlowState.Pick ? pickView.implicitHeight : spinView.implicitHeight

    SpeakingSivraTopicFlowState {
        id: flow
        objectName: "speakingSivraTopicFlowState"
        topics: root.topics
        selectedTopicId: root.selectedTopicId
        enabled: root.choicesEnabled
        startFailed: root.startFailed
        onTopicSelected: (topicId) => root.topicSelected(topicId)
        onStartWithTopic: (topicId) => root.startRequested(topicId)
        onStepChanged: root.stepReported(flow.step)
    }

    // The mode step: the random draw and the catalogue.
    Item {
        id: modeView
        objectName: "sivra-topic-mode"
        width: root.width
        implicitHeight: modeGrid.height
        visible: opacity > 0
        opacity: flow.step === SpeakingSivraTopicFlowState.Mode ? 1 : 0
        // The step coming in lies over the one fading out and alone takes input.
        z: flow.step === SpeakingSivraTopicFlowState.Mode ? 1 : 0
        enabled: flow.step === SpeakingSivraTopicFlowState.Mode
        Behavior on opacity { NumberAnimation { duration: 500; easing.type: flow.step === SpeakingSivraTopicFlowState.Mode ? Easing.OutCubic : Easing.InCubic } }

        Grid {
            id: modeGrid
            readonly property int columnCount: root.desktop ? 4 : 2
            readonly property real cellWidth: (width - (columnCount - 1) * columnSpacing) / columnCount
            width: parent.width
            columns: columnCount
            columnSpacing: 12
            rowSpacing: 12

            VkModuleCard {
                objectName: "speakingSivraRandomCard"
                width: modeGrid.cellWidth
                height: Math.max(300, width * 0.95)
                enabled: flow.enabled && flow.step === SpeakingSivraTopicFlowState.Mode
                moduleId: "sprechen"
                title: qsTrId("speakingSivraRandomTheme")
                subtitle: qsTrId("speakingSivraRandomThemeHint")
                titleLines: 2
                subtitleLines: 4
                icon: "shuffle"
                imagePath: "assets/images/modules/sprechen_sivra_mode_random.jpg"
                onTapped: flow.chooseRandom()
            }
            VkModuleCard {
                objectName: "speakingSivraChooseCard"
                width: modeGrid.cellWidth
                height: Math.max(300, width * 0.95)
                enabled: flow.enabled && flow.step === SpeakingSivraTopicFlowState.Mode
                moduleId: "sprechen"
                title: qsTrId("speakingSivraChooseTheme")
                subtitle: qsTrId("speakingSivraChooseThemeHint")
                titleLines: 2
                subtitleLines: 4
                icon: "grid_view"
                imagePath: "assets/images/modules/sprechen_sivra_mode_choose.jpg"
                onTapped: flow.choosePick()
            }
        }
    }

    // The pick and spin steps; their state starts afresh on every entry (the flow's).
    SpeakingSivraTopicPickStep {
        id: pickView
        objectName: "sivra-topic-pick"
        width: root.width
        flow: flow
        visible: opacity > 0
        opacity: flow.step === SpeakingSivraTopicFlowState.Pick ? 1 : 0
        // The step coming in lies over the one fading out and alone takes input.
        z: flow.step === SpeakingSivraTopicFlowState.Pick ? 1 : 0
        enabled: flow.step === SpeakingSivraTopicFlowState.Pick
        Behavior on opacity { NumberAnimation { duration: 500; easing.type: flow.step === SpeakingSivraTopicFlowState.Pick ? Easing.OutCubic : Easing.InCubic } }
    }

    SpeakingSivraTopicSpinStep {
        id: spinView
        objectName: "sivra-topic-spin"
        width: root.width
        flow: flow
        visible: opacity > 0
        opacity: flow.step === SpeakingSivraTopicFlowState.Spin ? 1 : 0
        // The step coming in lies over the one fading out and alone takes input.
        z: flow.step === SpeakingSivraTopicFlowState.Spin ? 1 : 0
        enabled: flow.step === SpeakingSivraTopicFlowState.Spin
        Behavior on opacity { NumberAnimation { duration: 500; easing.type: flow.step === SpeakingSivraTopicFlowState.Spin ? Easing.OutCubic : Easing.InCubic } }
    }
}
