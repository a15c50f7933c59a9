import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Home

// Success by skill: the readiness score in the header, a bar per skill with the pass threshold
// marked, or "not enough data" while there is neither a score nor five attempts.
Rectangle {
    id: root
    objectName: "home_dashboard_skills_card"

    property var homeData
    property bool collapsible: false
    property bool expanded: true

    signal toggle()

    readonly property bool hasReadiness: !!homeData && homeData.readinessScore !== undefined
                                         && homeData.readinessScore !== null
    readonly property int threshold: homeData ? HomeDashboardLabels.clampPercent(homeData.veskThresholdPercent) : 60
    readonly property bool reduceMotion: AuthMotion.reduced

    radius: 16
    color: VkTheme.palette.surfaceContainerLow
    border.width: 1
    border.color: VkTheme.palette.outlineVariant
    implicitHeight: column.height + 32

    // One skill: its name and score over a bar with the threshold's marker.
    component SkillBar: Column {
        id: bar
        property var skill
        property int threshold: 60
        readonly property bool scored: skill.score !== undefined && skill.score !== null
        readonly property int percent: scored ? HomeDashboardLabels.clampPercent(skill.score) : 0
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(skillName.height, skillScore.height)

            Text {
                id: skillName
                width: parent.width - skillScore.width - 12
                text: VkTexts.of(HomeDashboardLabels.moduleLabel(bar.skill.moduleId))
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
                wrapMode: Text.Wrap
            }
            Text {
                id: skillScore
                objectName: "homeSkillScore_" + bar.skill.moduleId
                anchors.right: parent.right
                text: bar.scored ? qsTrId("homePercentValue").arg(bar.percent) : qsTrId("homeNotPractisedYet")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: VkTheme.palette.onSurfaceVariant
                opacity: bar.scored ? 1 : 0.7
            }
        }
        Rectangle {
            width: parent.width
            height: 10
            radius: 5
            color: VkTheme.palette.surfaceContainer

            Rectangle {
                visible: bar.scored
                width: parent.width * bar.percent / 100
                height: parent.height
                radius: parent.radius
                color: VkTheme.palette.primary
            }
            Rectangle {
                x: Math.min(parent.width - width, parent.width * bar.threshold / 100)
                width: 2
                height: parent.height
                color: VkTheme.palette.secondary
            }
        }
    }

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 8

        HomeDashboardCardHeader {
            objectName: "homeSkillsHeader"
            width: parent.width
            title: qsTrId("homeSkillsTitle")
            collapsible: root.collapsible
            expanded: root.expanded
            onToggle: root.toggle()

            // The readiness, right-aligned.
            Column {
                id: readiness
                objectName: "homeReadiness"
                visible: !root.collapsible || root.expanded
                width: Math.min(Math.max(examName.implicitWidth, readinessLine.implicitWidth, readyChip.width),
                                column.width * 0.55)
                spacing: 4

                Text {
                    id: examName
                    width: parent.width
                    text: qsTrId("homeReadinessExamName")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onSurfaceVariant
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                }
                Text {
                    id: readinessLine
                    objectName: "homeReadinessLine"
                    width: parent.width
                    text: root.hasReadiness
                          ? qsTrId("homeReadinessScore").arg(root.homeData.readinessScore).arg(HomeDashboardLabels.signedChange(root.homeData.weeklyChange))
                          : qsTrId("homeNotEnoughData")
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onSurface
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    id: readyChip
                    objectName: "homeReadyForExam"
                    visible: root.hasReadiness && root.homeData.ready
                    anchors.right: parent.right
                    width: Math.min(chipText.implicitWidth + 20, column.width * 0.55)
                    height: chipText.height + 8
                    radius: height / 2
                    color: VkTheme.palette.tertiaryContainer

                    Text {
                        id: chipText
                        x: 10
                        y: 4
                        width: parent.width - 20
                        text: qsTrId("homeReadyForExam")
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: VkTheme.palette.onTertiaryContainer
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        // The body, only while expanded; its height follows in 220 ms.
        Item {
            id: body
            objectName: "homeSkillsBody"
            width: parent.width
            height: root.expanded ? bodyScroll.height : 0
            visible: height > 0
            clip: true

            Behavior on height {
                enabled: !root.reduceMotion
                NumberAnimation { duration: 220; easing.type: Easing.OutCubic }
            }

            Flickable {
                id: bodyScroll
                objectName: "home_dashboard_skills_body_scroll"
                width: parent.width
                height: Math.min(330, bodyColumn.height)
                contentWidth: width
                contentHeight: bodyColumn.height
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: bodyColumn
                    width: bodyScroll.width
                    spacing: 14
                    bottomPadding: 4

                    Text {
                        objectName: "homeSkillsNotEnoughData"
                        visible: !!root.homeData && !HomeDashboardLabels.showsSkillBars(root.homeData)
                        width: parent.width
                        text: qsTrId("homeNotEnoughData")
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: VkTheme.palette.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        objectName: "homeSkillBars"
                        model: root.homeData && HomeDashboardLabels.showsSkillBars(root.homeData) ? root.homeData.skills : []
                        onItemAdded: function(index, item) {
                            item.threshold = Qt.binding(function() { return root.threshold; });
                        }

                        SkillBar {
                            required property var modelData
                            objectName: "homeSkillBar_" + modelData.moduleId
                            width: parent ? parent.width : 0
                            skill: modelData
                        }
                    }
                    Text {
                        objectName: "homeSkillsThresholdHint"
                        visible: !!root.homeData && !root.collapsible && HomeDashboardLabels.showsSkillBars(root.homeData)
                        width: parent.width
                        text: root.homeData ? qsTrId("homeSkillsThresholdHint").arg(root.homeData.veskThresholdPercent) : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: VkTheme.palette.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
