import QtQuick
import Vesk.Core
import Vesk.Ui

// The progress tab of the module result view: the latest score, the change since the previous
// attempt and the best, over a chart of the last ten attempts. Tapping, dragging over or
// hovering the chart selects the nearest point, whose score and date show under it.
Item {
    id: root

    property var attempts: []
    property int passThreshold: 60
    property string sparklineName: "moduleResultSparkline"

    readonly property var figures: VkModuleResult.progress(attempts || [])
    readonly property int pointCount: figures.chartScores.length
    // The chosen point; back to the latest whenever another history arrives.
    property int selectedIndex: pointCount - 1
    readonly property int shownIndex: Math.max(0, Math.min(selectedIndex, pointCount - 1))

    // Read from the new list itself: the figures' binding may not have followed yet.
    onAttemptsChanged: selectedIndex = VkModuleResult.lastChartIndex(attempts || [])

    function selectAt(x: real) {
        const index = VkModuleResult.nearestIndex(pointCount, x - chart.inset, chart.width - 2 * chart.inset);
        if (index !== selectedIndex)
            selectedIndex = index;
    }

    implicitWidth: 320
    implicitHeight: figures.empty ? noHistory.implicitHeight : card.height

    Text {
        id: noHistory
        objectName: "moduleResultNoHistory"
        visible: root.figures.empty
        width: parent.width
        text: qsTrId("moduleResultNoHistory")
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: VkTheme.palette.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    Rectangle {
        id: card
        objectName: "moduleResultProgressCard"
        visible: !root.figures.empty
        width: parent.width
        height: column.implicitHeight + 32
        radius: 16
        color: VkTheme.palette.surface
        border.width: 1
        border.color: VkTheme.palette.outlineVariant

        Column {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Text {
                width: parent.width
                text: qsTrId("moduleResultYourAttempts")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
                wrapMode: Text.Wrap
            }

            Flow {
                width: parent.width
                spacing: 16

                Column {
                    width: Math.max(latestLabel.implicitWidth, latestValue.implicitWidth)
                    Text {
                        id: latestLabel
                        text: qsTrId("moduleResultLatestScore")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: VkTheme.palette.onSurfaceVariant
                    }
                    Text {
                        id: latestValue
                        objectName: "moduleResultLatest"
                        text: root.figures.latest + " %"
                        textFormat: Text.PlainText
                        font.pixelSize: 30
                        font.weight: Font.Bold
                        color: root.figures.latest >= root.passThreshold ? VkTheme.palette.primary
                                                                         : VkTheme.palette.onSurface
                    }
                }
                Column {
                    spacing: 4
                    Text {
                        objectName: "moduleResultDelta"
                        visible: root.figures.hasDelta
                        text: VkTexts.of(VkModuleResult.deltaText(root.figures.delta))
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: root.figures.delta > 0
                               ? (VkTheme.palette.tertiary.a > 0 ? VkTheme.palette.tertiary : VkTheme.palette.secondary)
                               : root.figures.delta < 0 ? VkTheme.palette.error : VkTheme.palette.onSurfaceVariant
                    }
                    Text {
                        objectName: "moduleResultBest"
                        text: qsTrId("moduleResultBest").arg(root.figures.best)
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: VkTheme.palette.onSurfaceVariant
                    }
                }
            }

            VkModuleResultSparkline {
                id: chart
                objectName: root.sparklineName
                width: parent.width
                height: 110
                scores: root.figures.chartScores
                threshold: root.passThreshold
                selectedIndex: root.shownIndex
                lineColor: VkTheme.palette.primary
                thresholdColor: VkTheme.withAlpha(VkTheme.palette.secondary, 0.85)
                fillColor: VkTheme.withAlpha(VkTheme.palette.primary, 0.08)
                latestDotColor: VkTheme.palette.secondary
                selectedDotColor: VkTheme.palette.secondary

                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    preventStealing: true
                    onPressed: function(mouse) { root.selectAt(mouse.x); }
                    onPositionChanged: function(mouse) { root.selectAt(mouse.x); }
                }
            }

            Rectangle {
                objectName: "moduleResultSelectedPoint"
                width: parent.width
                height: selectedRow.implicitHeight + 16
                radius: 10
                color: VkTheme.withAlpha(VkTheme.palette.primary, 0.08)

                Row {
                    id: selectedRow
                    x: 12
                    y: 8
                    width: parent.width - 24
                    spacing: 12
                    Text {
                        id: selectedScore
                        objectName: "moduleResultSelectedScore"
                        text: qsTrId("moduleResultPointScore").arg(root.figures.chartScores[root.shownIndex])
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: VkTheme.palette.primary
                    }
                    Text {
                        objectName: "moduleResultSelectedDate"
                        width: parent.width - selectedScore.width - parent.spacing
                        anchors.baseline: selectedScore.baseline
                        text: root.figures.chartLabels[root.shownIndex] || qsTrId("moduleResultUnknownDate")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: VkTheme.palette.onSurfaceVariant
                        elide: Text.ElideRight
                    }
                }
            }

            Text {
                width: parent.width
                text: qsTrId("moduleResultTapHint")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: qsTrId("moduleResultThresholdLine")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
    }
}
