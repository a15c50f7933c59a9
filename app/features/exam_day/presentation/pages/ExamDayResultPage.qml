pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.ExamDay

// The result of one exam-day attempt: a note while the centre has not released it, else the
// outcome, the written and the oral half against their thresholds, the rule that both count
// separately, and the points of each section. Pulling the result down reads it again.
Rectangle {
    id: page
    objectName: "examDayResultPage"

    property string attemptId

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool narrow: VkLayout.isMobile(layoutWidth)
    readonly property real sideInset: narrow ? 16 : 24
    readonly property color mutedColor: VkTheme.palette.onSurfaceVariant

    color: VkTheme.palette.scaffoldBackground

    ExamDayResultPageController {
        id: result
        objectName: "examDayResultPageController"
        attemptId: page.attemptId
    }

    VkModuleAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.max(56, barTitle.height + 16)
        onBack: result.leave()

        Text {
            id: barTitle
            objectName: "examDayResultTitle"
            x: 64
            width: parent.width - x - 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("examDayResultTitle")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
    }

    VkSpinner {
        objectName: "examDayResultLoading"
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: result.loading
        color: VkTheme.palette.primary
    }

    ExamDayErrorView {
        objectName: "examDayResultError"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: result.hasError
        message: VkTexts.of(result.errorKey)
        retryLabel: qsTrId("examDayRetry")
        onRetry: result.retry()
    }

    // Not released yet: centred, with a retry.
    Item {
        objectName: "examDayResultNotReleased"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: result.awaitingRelease

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 560)

            VkIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                icon: "hourglass_empty"
                size: 40
                color: page.mutedColor
            }
            Item { width: 1; height: 16 }
            Text {
                objectName: "examDayResultNotReleasedTitle"
                width: parent.width
                text: qsTrId("examDayResultNotReleasedTitle")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "examDayResultNotReleasedHint"
                width: parent.width
                text: qsTrId("examDayResultNotReleasedHint")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
                color: page.mutedColor
            }
            Item { width: 1; height: 16 }
            VkTertiaryButton {
                objectName: "examDayResultRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                label: qsTrId("examDayRetry")
                onClicked: result.retry()
            }
        }
    }

    ExamDayPullList {
        objectName: "examDayResultScroll"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: result.released
        refreshing: result.refreshing
        onRefreshRequested: result.refresh()

        Column {
            id: body
            x: page.sideInset
            width: page.width - 2 * page.sideInset
            topPadding: 16
            bottomPadding: 16

            // The outcome, in the colours that carry it.
            Rectangle {
                id: outcomeCard
                objectName: "examDayResultOutcome"
                readonly property color background: result.outcome === "passed" ? VkTheme.palette.primaryContainer
                    : result.outcome === "failed" ? VkTheme.palette.errorContainer
                    : VkTheme.palette.surfaceContainerHighest
                readonly property color foreground: result.outcome === "passed" ? VkTheme.palette.onPrimaryContainer
                    : result.outcome === "failed" ? VkTheme.palette.onErrorContainer
                    : VkTheme.palette.onSurface
                width: parent.width
                height: outcomeColumn.height + 48
                radius: 16
                color: background

                Column {
                    id: outcomeColumn
                    x: 24
                    y: 24
                    width: parent.width - 48

                    Text {
                        objectName: "examDayResultOutcomeText"
                        width: parent.width
                        text: VkTexts.of(result.outcomeLabel)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 24
                        font.weight: Font.Bold
                        color: outcomeCard.foreground
                    }
                    Item { width: 1; height: 8; visible: result.outcome === "incomplete" }
                    Text {
                        objectName: "examDayResultOutcomeLine"
                        visible: result.outcome === "incomplete"
                        width: parent.width
                        text: qsTrId("examDayResultAwaitingCentre")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 14
                        color: outcomeCard.foreground
                    }
                }
            }

            Item { width: 1; height: 16 }

            // Stacked on a narrow window, else side by side and aligned at the top.
            Grid {
                id: halves
                objectName: "examDayResultHalves"
                readonly property real cellWidth: page.narrow ? width : (width - 16) / 2
                width: parent.width
                columns: page.narrow ? 1 : 2
                columnSpacing: 16
                rowSpacing: 16
                verticalItemAlignment: Grid.AlignTop

                Repeater {
                    model: [
                        { name: "Written", label: qsTrId("examDayResultWritten"), half: result.written },
                        { name: "Oral", label: qsTrId("examDayResultOral"), half: result.oral }
                    ]
                    delegate: ExamDayCard {
                        id: halfCard
                        required property var modelData
                        objectName: "examDayResult" + modelData.name
                        width: halves.cellWidth

                        Column {
                            width: parent.width

                            Text {
                                width: parent.width
                                text: halfCard.modelData.label
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 14
                                font.weight: Font.Medium
                                color: VkTheme.palette.onSurface
                            }
                            Item { width: 1; height: 8 }
                            Text {
                                objectName: "examDayResultHalfPoints"
                                width: parent.width
                                text: qsTrId("examDayResultHalfPoints").arg(halfCard.modelData.half.points ?? "")
                                    .arg(halfCard.modelData.half.maxPoints ?? "")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 16
                                font.weight: Font.Bold
                                color: VkTheme.palette.onSurface
                            }
                            Item { width: 1; height: halfCard.modelData.half.marked === true ? 8 : 0 }
                            ExamDayPill {
                                objectName: "examDayResultThreshold"
                                visible: halfCard.modelData.half.marked === true
                                label: halfCard.modelData.half.passed ? qsTrId("examDayResultReached")
                                                                     : qsTrId("examDayResultNotReached")
                            }
                        }
                    }
                }
            }

            Item { width: 1; height: 16 }

            Text {
                objectName: "examDayResultRule"
                width: parent.width
                text: qsTrId("examDayResultRule")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.4
                font.pixelSize: 12
                color: page.mutedColor
            }

            Item { width: 1; height: 24; visible: result.sections.length > 0 }

            ExamDayCard {
                objectName: "examDayResultSections"
                visible: result.sections.length > 0
                width: parent.width

                Column {
                    id: sectionRows
                    width: parent.width

                    Repeater {
                        model: result.sections
                        delegate: Column {
                            id: section
                            required property var modelData
                            required property int index
                            objectName: "examDayResultSection_" + index
                            width: sectionRows.width

                            // A thin line between two rows.
                            Item {
                                visible: section.index > 0
                                width: parent.width
                                height: 32

                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width
                                    height: 1
                                    color: Qt.rgba(VkTheme.palette.outlineVariant.r, VkTheme.palette.outlineVariant.g,
                                                   VkTheme.palette.outlineVariant.b, 0.6)
                                }
                            }

                            Item {
                                width: parent.width
                                height: Math.max(sectionLabel.height, sectionValue.height)

                                Text {
                                    id: sectionLabel
                                    objectName: "examDayResultSectionLabel"
                                    width: parent.width - sectionValue.width - 8
                                    text: qsTrId("examDayResultSectionLabel").arg(VkTexts.of(section.modelData.skill))
                                        .arg(section.modelData.teil)
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 14
                                    color: VkTheme.palette.onSurface
                                }
                                Text {
                                    id: sectionValue
                                    readonly property bool marked: section.modelData.value !== ""
                                    objectName: "examDayResultSectionValue"
                                    anchors.right: parent.right
                                    // A long note wraps rather than crowds out the label.
                                    width: Math.min(implicitWidth, parent.width / 2)
                                    text: marked ? section.modelData.value : qsTrId("examDayResultAwaitingCentre")
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignRight
                                    font.pixelSize: 14
                                    font.weight: marked ? Font.DemiBold : Font.Normal
                                    color: marked ? VkTheme.palette.onSurface : page.mutedColor
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
