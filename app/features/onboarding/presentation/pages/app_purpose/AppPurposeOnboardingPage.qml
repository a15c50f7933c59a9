pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Onboarding

// The first-run intro ("/app-intro"): four slides on the purpose of the app, in the first-run
// colours. Skip, or Continue on the last slide, marks the intro seen on this device and leads to
// the landing page. Slide moves ease out (380 ms by button, 320 ms by dot) and jump at once
// under reduced motion.
Rectangle {
    id: page
    objectName: "appPurposeOnboardingPage"

    property bool reduceMotion: AuthMotion.reduced
    readonly property var slides: [
        { eyebrow: qsTrId("appPurposeModulesEyebrow"), title: qsTrId("appPurposeModulesTitle"),
          body: qsTrId("appPurposeModulesBody"), visual: Qt.resolvedUrl("../../widgets/AppPurposeModulesVisual.qml") },
        { eyebrow: qsTrId("appPurposeTimerEyebrow"), title: qsTrId("appPurposeTimerTitle"),
          body: qsTrId("appPurposeTimerBody"), visual: Qt.resolvedUrl("../../widgets/AppPurposeTimerVisual.qml") },
        { eyebrow: qsTrId("appPurposeCorrectionEyebrow"), title: qsTrId("appPurposeCorrectionTitle"),
          body: qsTrId("appPurposeCorrectionBody"), visual: Qt.resolvedUrl("../../widgets/AppPurposeCorrectionVisual.qml") },
        { eyebrow: qsTrId("appPurposeLiveEyebrow"), title: qsTrId("appPurposeLiveTitle"),
          body: qsTrId("appPurposeLiveBody"), visual: Qt.resolvedUrl("../../widgets/AppPurposeLiveSessionVisual.qml") }
    ]
    readonly property int slideCount: slides.length
    readonly property int pageIndex: controller.pageIndex
    readonly property bool lastSlide: pageIndex >= slideCount - 1
    readonly property real sideMargin: VkLayout.isMobile(width) ? 16 : 24

    color: VkTheme.demarrage.surface

    // Moves the pager to `index` in `duration` ms, or at once under reduced motion.
    function goToPage(index, duration) {
        const target = pager.originX + Math.max(0, Math.min(slideCount - 1, index)) * pager.width;
        slideMove.stop();
        if (reduceMotion || duration <= 0) {
            pager.contentX = target;
            return;
        }
        slideMove.from = pager.contentX;
        slideMove.to = target;
        slideMove.duration = duration;
        slideMove.start();
    }
    function next() {
        if (pageIndex < slideCount - 1)
            goToPage(pageIndex + 1, 380);
        else
            controller.complete();
    }

    AppPurposeOnboardingController {
        id: controller
        onNavigateToAuthOnboarding: RootNavigator.router.goNamed("onboarding")
    }

    NumberAnimation {
        id: slideMove
        target: pager
        property: "contentX"
        easing.type: Easing.OutCubic
    }

    AppPurposeGridBackground {
        anchors.fill: parent
        reduceMotion: page.reduceMotion

        Item {
            id: topRow
            x: page.sideMargin
            y: 12
            width: parent.width - 2 * page.sideMargin
            height: 44

            VkAppLogo {
                anchors.verticalCenter: parent.verticalCenter
                color: VkTheme.demarrage.onSurface
            }
        }

        ListView {
            id: pager
            objectName: "appPurposePager"
            anchors.top: topRow.bottom
            anchors.bottom: dots.top
            anchors.bottomMargin: 16
            x: 0
            width: parent.width
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            cacheBuffer: 0
            model: page.slideCount
            // The width the slides were last laid out for. A resize changes the width before the
            // slides and the position follow it: until they are laid out again, the position
            // says nothing about the shown slide, and the current slide stays what it was.
            property real laidOutWidth: 0
            // The slide that has passed the half-way point of a move is the current one.
            readonly property int shownPage: laidOutWidth > 0 ? Math.round((contentX - originX) / laidOutWidth) : 0
            onShownPageChanged: {
                if (laidOutWidth === width)
                    controller.setPageIndex(shownPage, page.slideCount);
            }
            onWidthChanged: {
                slideMove.stop();
                relayout.restart();
            }

            // After the slides took the new width.
            Timer {
                id: relayout
                interval: 0
                onTriggered: {
                    pager.forceLayout();
                    pager.positionViewAtIndex(page.pageIndex, ListView.Beginning);
                    pager.laidOutWidth = pager.width;
                }
            }

            delegate: AppPurposeSlideLayout {
                required property int index
                objectName: "appPurposeSlide" + index
                width: pager.width
                height: pager.height
                eyebrow: page.slides[index].eyebrow
                title: page.slides[index].title
                body: page.slides[index].body
                visual: page.slides[index].visual
                active: index === page.pageIndex
                reduceMotion: page.reduceMotion
            }
        }

        Row {
            id: dots
            objectName: "appPurposeDots"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: buttons.top
            anchors.bottomMargin: 16
            height: 8
            spacing: 16

            Repeater {
                model: page.slideCount

                Rectangle {
                    id: dot
                    required property int index
                    readonly property bool current: index === page.pageIndex
                    objectName: "appPurposeDot" + index
                    width: current ? 22 : 8
                    height: 8
                    radius: 4
                    color: current ? VkTheme.demarrage.secondary : VkTheme.withAlpha(VkTheme.demarrage.onSurface, 0.35)
                    Behavior on width {
                        enabled: !page.reduceMotion
                        NumberAnimation { duration: 150 }
                    }
                    Behavior on color {
                        enabled: !page.reduceMotion
                        ColorAnimation { duration: 150 }
                    }
                    // A target larger than the dot, without overlapping the next one's.
                    MouseArea {
                        anchors.centerIn: parent
                        width: Math.max(24, parent.width + 8)
                        height: 24
                        cursorShape: Qt.PointingHandCursor
                        onClicked: page.goToPage(dot.index, 320)
                    }
                }
            }
        }

        Row {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            width: Math.min(parent.width - 2 * page.sideMargin, 400)
            spacing: 12

            // Two parts for Skip and three for the main button, unless Skip's label needs more.
            VkTertiaryButton {
                id: skip
                objectName: "appPurposeSkip"
                width: Math.min(Math.max((buttons.width - buttons.spacing) * 2 / 5, implicitWidth),
                                (buttons.width - buttons.spacing) / 2)
                height: 48
                label: qsTrId("appPurposeSkip")
                foregroundColor: VkTheme.withAlpha(VkTheme.demarrage.onSurfaceVariant, 0.75)
                onClicked: controller.complete()
            }
            VkPrimaryButton {
                objectName: "appPurposeNext"
                width: buttons.width - buttons.spacing - skip.width
                label: page.lastSlide ? qsTrId("appPurposeContinue") : qsTrId("appPurposeNext")
                backgroundColor: VkTheme.demarrage.secondary
                foregroundColor: VkTheme.demarrage.onSecondary
                onClicked: page.next()
            }
        }
    }
}
