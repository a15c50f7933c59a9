import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Home

// The daily goal: the mean of the skill scores as a bar, on desktop the week's days, the
// streak, and this week's minutes and attempts.
Rectangle {
    id: root
    objectName: "home_dashboard_goal_card"

    property var homeData
    property bool desktop: false

    readonly property int percent: homeData ? HomeDashboardLabels.clampPercent(homeData.averageSkillPercent) : 0

    // A label in capitals over a value.
    component GoalMetric: Column {
        property string label
        property string value
        spacing: 2

        Text {
            width: parent.width
            text: parent.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 0.8
            font.capitalization: Font.AllUppercase
            color: VkTheme.palette.onSurfaceVariant
            wrapMode: Text.WordWrap
        }
        Text {
            objectName: parent.objectName + "Value"
            width: parent.width
            text: parent.value
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
            wrapMode: Text.Wrap
        }
    }

    radius: 16
    color: VkTheme.palette.surfaceContainerLow
    border.width: 1
    border.color: VkTheme.palette.outlineVariant
    implicitHeight: column.height + 40

    Column {
        id: column
        x: 20
        y: 20
        width: root.width - 40
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(goalTitle.height, goalPercent.height)

            Text {
                id: goalTitle
                objectName: "homeDailyGoal"
                width: parent.width - goalPercent.width - 12
                text: qsTrId("homeDailyGoal")
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                font.letterSpacing: 1
                font.capitalization: Font.AllUppercase
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.WordWrap
            }
            Text {
                id: goalPercent
                objectName: "homeDailyGoalPercent"
                anchors.right: parent.right
                text: qsTrId("homePercentValue").arg(root.percent)
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.weight: Font.Bold
                color: VkTheme.palette.primary
            }
        }

        Rectangle {
            objectName: "homeDailyGoalBar"
            width: parent.width
            height: 8
            radius: 4
            color: VkTheme.palette.surfaceContainerHighest

            Rectangle {
                objectName: "homeDailyGoalFill"
                width: parent.width * root.percent / 100
                height: parent.height
                radius: parent.radius
                color: VkTheme.palette.primary
            }
        }

        // The week, Monday first. The progress answer carries no per-day activity, so no day
        // is marked done.
        Row {
            objectName: "homeWeekDots"
            visible: root.desktop
            width: parent.width

            Repeater {
                model: qsTrId("homeWeekdayInitials").split(" ")

                Column {
                    required property string modelData
                    width: parent ? parent.width / 7 : 0
                    spacing: 4

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 10
                        height: 10
                        radius: 5
                        color: VkTheme.palette.surfaceContainer
                        border.width: 1
                        border.color: VkTheme.palette.outline
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: parent.modelData
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: VkTheme.palette.onSurfaceVariant
                    }
                }
            }
        }

        Text {
            objectName: "homeStreak"
            width: parent.width
            text: root.homeData ? qsTrId("homeStreakWithRecord").arg(root.homeData.streakDays)
                                                                .arg(root.homeData.streakRecord) : ""
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "homeStreakHint"
            visible: root.desktop
            width: parent.width
            text: qsTrId("homeStreakHint")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: VkTheme.palette.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Rectangle {
            width: parent.width
            height: 1
            color: VkTheme.palette.outlineVariant
        }

        Row {
            width: parent.width
            spacing: 16

            GoalMetric {
                objectName: "homeThisWeek"
                width: (parent.width - 16) / 2
                label: qsTrId("homeThisWeek")
                value: root.homeData
                       ? qsTrId("homeWeekTimeValue").arg(VkTexts.of(HomeDashboardLabels.formatMinutes(root.homeData.weekMinutesDone)))
                                                    .arg(VkTexts.of(HomeDashboardLabels.formatMinutes(root.homeData.weekMinutesGoal)))
                       : ""
            }
            GoalMetric {
                objectName: "homeAttempts"
                width: (parent.width - 16) / 2
                label: qsTrId("homeAttemptsLabel")
                value: root.homeData ? qsTrId("homeAttemptsSummary").arg(root.homeData.attemptsTotal)
                                                                   .arg(root.homeData.attemptsBelowThreshold) : ""
            }
        }
    }
}
