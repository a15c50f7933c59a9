import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Home
import Vesk.ProductTour

// The dashboard under a greeting: the session of the day and the daily goal (the primary
// block), success by skill and the recent attempts (the secondary block). On desktop each block
// is one row of two cards of the same height; narrower, one column, with the session card
// reduced to its title and start button and the two lower cards collapsible (collapsed at first).
Item {
    id: root
    objectName: "homeDashboardView"

    property string displayName
    property var homeData
    property bool desktop: false
    // While the product tour runs, the daily goal and the modules card are its first two stops.
    property bool tourActive: false

    property bool skillsExpanded: false
    property bool attemptsExpanded: false
    // The layout seen last: crossing the desktop width expands (desktop) or collapses both cards.
    property var lastDesktop: null

    signal startSession()
    signal chooseOther()
    signal takeExam()
    signal attemptTapped(string moduleId)
    signal entranceCompleted()

    function followLayout() {
        if (lastDesktop === desktop)
            return;
        lastDesktop = desktop;
        skillsExpanded = desktop;
        attemptsExpanded = desktop;
    }
    onDesktopChanged: followLayout()
    Component.onCompleted: followLayout()

    height: column.height

    ProductTourShowcaseTarget {
        active: root.tourActive
        key: "homeObjective"
        item: goal
        title: qsTrId("productTourHomeObjectiveTitle")
        description: qsTrId("productTourHomeObjectiveDescription")
    }
    ProductTourShowcaseTarget {
        active: root.tourActive
        key: "homeModules"
        item: skills
        title: qsTrId("productTourHomeModulesTitle")
        description: qsTrId("productTourHomeModulesDescription")
    }

    HomeDashboardEntrance {
        id: entrance
        onCompleted: root.entranceCompleted()
    }

    Column {
        id: column
        width: Math.min(root.width, 1200)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16

        // Header: label, greeting and the way to the exam catalogue.
        Item {
            id: header
            objectName: "homeDashboardHeader"
            width: parent.width
            height: headerColumn.height
            opacity: entrance.opacityAt(0, 0.42)
            transform: Translate { y: entrance.shiftAt(0, 0.42, 0.04, header.height) }

            Column {
                id: headerColumn
                width: parent.width
                spacing: 4

                Text {
                    objectName: "homeHeaderLabel"
                    width: parent.width
                    text: qsTrId("homeHeaderLabel")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1
                    font.capitalization: Font.AllUppercase
                    color: VkTheme.palette.primary
                    wrapMode: Text.WordWrap
                }
                Item {
                    width: parent.width
                    height: root.desktop ? Math.max(greeting.height, takeExam.height)
                                         : greeting.height + 4 + takeExam.height

                    Text {
                        id: greeting
                        objectName: "home_dashboard_greeting"
                        width: root.desktop ? parent.width - takeExam.width - 16 : parent.width
                        anchors.verticalCenter: root.desktop ? parent.verticalCenter : undefined
                        text: qsTrId("homeGreetingHello").arg(root.displayName)
                        textFormat: Text.PlainText
                        font.pixelSize: root.desktop ? 34 : 28
                        font.weight: Font.Bold
                        color: VkTheme.palette.onSurface
                        wrapMode: Text.Wrap
                    }
                    VkTertiaryButton {
                        id: takeExam
                        objectName: "homeTakeExam"
                        x: root.desktop ? parent.width - width : -12
                        y: root.desktop ? (parent.height - height) / 2 : greeting.height + 4
                        label: qsTrId("homeTakeExam")
                        foregroundColor: VkTheme.palette.secondary
                        onClicked: root.takeExam()
                    }
                }
            }
        }

        // Primary block: the session of the day and the daily goal.
        Item {
            id: primary
            objectName: "homeDashboardPrimary"
            width: parent.width
            height: root.desktop ? primaryRowHeight : session.height + 16 + goal.height
            opacity: entrance.opacityAt(0.18, 0.68)
            transform: Translate { y: entrance.shiftAt(0.18, 0.68, 0.035, primary.height) }

            readonly property real primaryRowHeight: Math.max(session.implicitHeight, goal.implicitHeight)

            HomeDashboardSessionCard {
                id: session
                width: root.desktop ? (primary.width - 16) * 155 / 255 : primary.width
                height: root.desktop ? primary.primaryRowHeight : implicitHeight
                session: root.homeData.sessionOfDay
                showDetails: root.desktop
                showChooseOther: root.desktop
                onStartSession: root.startSession()
                onChooseOther: root.chooseOther()
            }
            HomeDashboardGoalCard {
                id: goal
                x: root.desktop ? session.width + 16 : 0
                y: root.desktop ? 0 : session.height + 16
                width: root.desktop ? primary.width - session.width - 16 : primary.width
                height: root.desktop ? primary.primaryRowHeight : implicitHeight
                homeData: root.homeData
                desktop: root.desktop
            }
        }

        // Secondary block: success by skill and the recent attempts.
        Item {
            id: secondary
            objectName: "homeDashboardSecondary"
            width: parent.width
            height: root.desktop ? secondaryRowHeight : skills.height + 16 + attempts.height
            opacity: entrance.opacityAt(0.36, 1)
            transform: Translate { y: entrance.shiftAt(0.36, 1, 0.03, secondary.height) }

            readonly property real secondaryRowHeight: Math.max(skills.implicitHeight, attempts.implicitHeight)

            HomeDashboardSkillsCard {
                id: skills
                width: root.desktop ? (secondary.width - 16) * 140 / 240 : secondary.width
                height: root.desktop ? secondary.secondaryRowHeight : implicitHeight
                homeData: root.homeData
                collapsible: !root.desktop
                expanded: root.skillsExpanded
                onToggle: root.skillsExpanded = !root.skillsExpanded
            }
            HomeDashboardAttemptsCard {
                id: attempts
                x: root.desktop ? skills.width + 16 : 0
                y: root.desktop ? 0 : skills.height + 16
                width: root.desktop ? secondary.width - skills.width - 16 : secondary.width
                height: root.desktop ? secondary.secondaryRowHeight : implicitHeight
                homeData: root.homeData
                collapsible: !root.desktop
                expanded: root.attemptsExpanded
                onToggle: root.attemptsExpanded = !root.attemptsExpanded
                onAttemptTapped: moduleId => root.attemptTapped(moduleId)
            }
        }
    }
}
