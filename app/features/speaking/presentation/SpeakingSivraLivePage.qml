import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Speaking

// The page of the examiner Sivra: the setup with the topic choice, the refusal and no-connection
// views, and the live call. On the desktop every start is refused as web-only: the setup then
// shows that text with the way to a human partner.
Rectangle {
    id: root
    objectName: "speakingSivraLivePage"

    readonly property real margin: VkLayout.isMobile(width) ? 16 : 24
    readonly property alias controller: pageController

    color: VkTheme.palette.surface

    SpeakingSivraLivePageController {
        id: pageController
        objectName: "speakingSivraLivePageController"
    }

    // While no session is held: the way back to the peer hub.
    VkModuleAppBar {
        id: bar
        objectName: "speakingSivraTopBar"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: pageController.view !== SpeakingSivraLivePageController.Call
        height: visible ? implicitHeight : 0
        onBack: pageController.leave()
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.margin
        anchors.rightMargin: root.margin
        anchors.topMargin: 16
        anchors.bottomMargin: 16

        // One view at a time; the controller keeps what each shows.
        SpeakingSivraSetupStage {
            objectName: "speakingSivraSetup"
            anchors.fill: parent
            visible: pageController.view === SpeakingSivraLivePageController.Setup
            page: pageController
        }
        SpeakingSivraGateView {
            objectName: "speakingSivraGate"
            anchors.fill: parent
            visible: pageController.view === SpeakingSivraLivePageController.Refusal
                     || pageController.view === SpeakingSivraLivePageController.NoConnection
            refusalText: pageController.view === SpeakingSivraLivePageController.Refusal ? pageController.refusalText : ""
            onLeaveRequested: pageController.leave()
            onPartnerRequested: pageController.goToPeerHub()
            onRetryRequested: {
                if (pageController.view === SpeakingSivraLivePageController.Refusal)
                    pageController.retryAfterRefusal();
                else
                    pageController.retryAfterNoConnection();
            }
        }
        SpeakingSivraCallStage {
            objectName: "speakingSivraCall"
            anchors.fill: parent
            visible: pageController.view === SpeakingSivraLivePageController.Call
            live: pageController.live
            elapsedLabel: pageController.elapsedLabel
            topicTitle: pageController.sessionTopicTitle
            topicDescription: pageController.sessionTopicDescription
            messages: pageController.threadMessages
            cameraReady: pageController.cameraReady
            onEndRequested: pageController.endSessionStayOnSivra()
        }
    }
}
