pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Home
import Vesk.ProductTour

// The first branch of the shell: the learner's progress as the backend reports it. A skeleton
// until the first answer, the error with its retry, or the dashboard. Pulling the page down
// loads the progress and the stored user again; what is shown stays until the new answer.
Item {
    id: page
    objectName: "homePage"

    readonly property bool desktop: VkLayout.isDesktop(Window.width)
    readonly property real sideInset: VkLayout.isMobile(Window.width) ? 16 : 24
    // Drawn this far down, a release reloads.
    readonly property real pullThreshold: 72

    HomePageController {
        id: home
        objectName: "homePageController"
    }

    // The tour's first two stops, once the dashboard's entrance has put the cards in place.
    property bool entranceDone: false
    ProductTourShowcaseStarter {
        id: tour
        routeName: "home"
        showcaseKeys: tour.active ? ["homeObjective", "homeModules"] : []
        ready: page.entranceDone
    }

    Rectangle {
        anchors.fill: parent
        color: VkTheme.palette.surface
    }

    // The pull-to-refresh mark above the content while the page is drawn down.
    VkIcon {
        objectName: "homePullIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(4, -scroll.contentY / 2 - size / 2)
        visible: scroll.contentY < -8
        icon: "refresh"
        size: 24
        color: VkTheme.palette.primary
        opacity: Math.min(1, -scroll.contentY / page.pullThreshold)
        rotation: Math.min(360, -scroll.contentY * 4)
    }

    Flickable {
        id: scroll
        objectName: "homeScroll"
        anchors.fill: parent
        contentWidth: width
        // Always scrolls, so that a short page can still be pulled down.
        contentHeight: Math.max(height + 1, content.height + 32)
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        property bool armed: false
        onContentYChanged: {
            if (dragging && contentY <= -page.pullThreshold)
                armed = true;
        }
        onDraggingChanged: {
            if (!dragging && armed) {
                armed = false;
                home.refresh();
            }
        }

        // One of the three states; a new dashboard (after the skeleton or the error) runs its
        // entrance again.
        Column {
            id: content
            x: page.sideInset
            y: 16
            width: scroll.width - 2 * page.sideInset

            Repeater {
                model: home.phase === "skeleton" ? 1 : 0
                delegate: HomeDashboardSkeleton {
                    width: content.width
                    desktop: page.desktop
                }
            }

            Repeater {
                model: home.phase === "error" ? 1 : 0
                delegate: Column {
                    objectName: "homeError"
                    width: content.width
                    spacing: 12
                    topPadding: 48

                    Text {
                        objectName: "homeLoadError"
                        width: parent.width
                        text: qsTrId("homeLoadError")
                        textFormat: Text.PlainText
                        color: VkTheme.palette.error
                        font.pixelSize: 16
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                    }
                    VkTertiaryButton {
                        objectName: "homeRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        label: qsTrId("homeRetry")
                        onClicked: home.retry()
                    }
                }
            }

            Repeater {
                model: home.phase === "data" ? 1 : 0
                delegate: HomeDashboardView {
                    width: content.width
                    displayName: home.firstName !== "" ? home.firstName : qsTrId("homeUserFallback")
                    homeData: home.data
                    desktop: page.desktop
                    tourActive: tour.active
                    onEntranceCompleted: page.entranceDone = true
                    onStartSession: home.startSession()
                    onChooseOther: home.chooseOther()
                    onTakeExam: home.takeExam()
                    onAttemptTapped: moduleId => home.openModule(moduleId)
                }
            }
        }
    }
}
