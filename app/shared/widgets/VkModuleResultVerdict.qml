import QtQuick
import QtQuick.Shapes
import Vesk.Core
import Vesk.Ui

// The verdict tab of the module result view: the score ring against the pass line, the
// verdict's texts and actions on a primary card, then the fact cards (score, time, attempts).
Column {
    id: root

    property int scorePercent: 0
    property int correctCount: 0
    property int totalQuestions: 0
    property int durationSeconds: 0
    property string remark
    property int passThreshold: 60
    property int attemptCount: 0
    // Without tips the row holds Retry, See correction and the attempt line.
    property bool showTips: true
    // The Retry button's label; empty for the usual one.
    property string retryLabel
    // Modules without a count of right answers (writing, speaking) leave its line out.
    property bool showCorrectAnswers: true
    // The compact form shows the card without its divider, buttons and attempt line.
    property bool showActions: true
    property bool showRetry: true
    // Some modules show the time card only once a time was measured.
    property bool timeFactWhenZero: true
    // Cards after score, time and attempts: {name, label, value}.
    property var extraFacts: []

    signal retry()
    signal openTips()
    signal seeCorrection()

    readonly property int score: VkModuleResult.score(scorePercent)

    spacing: 16

    Rectangle {
        objectName: "moduleResultVerdictCard"
        width: parent.width
        height: card.implicitHeight + 40
        radius: 20
        color: VkTheme.palette.primary

        Column {
            id: card
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 16

            Flow {
                id: head
                width: parent.width
                spacing: 20
                // Beside the ring while the texts keep a readable width, else below it.
                readonly property real textWidth: width - 144 - spacing >= 200 ? Math.min(400, width - 144 - spacing)
                                                                               : width

                Item {
                    objectName: "moduleResultScoreRing"
                    width: 144
                    height: 144

                    Shape {
                        anchors.fill: parent
                        ShapePath {
                            strokeColor: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.16)
                            strokeWidth: 8
                            fillColor: "transparent"
                            PathAngleArc {
                                centerX: 72
                                centerY: 72
                                radiusX: 68
                                radiusY: 68
                                startAngle: 0
                                sweepAngle: 360
                            }
                        }
                        ShapePath {
                            strokeColor: VkTheme.palette.secondary
                            strokeWidth: 8
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            PathAngleArc {
                                centerX: 72
                                centerY: 72
                                radiusX: 68
                                radiusY: 68
                                startAngle: -90
                                sweepAngle: 360 * root.score / 100
                            }
                        }
                    }
                    Column {
                        anchors.centerIn: parent
                        width: 112
                        Text {
                            objectName: "moduleResultScore"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: root.score
                            textFormat: Text.PlainText
                            font.pixelSize: 40
                            font.weight: Font.Bold
                            color: VkTheme.palette.onPrimary
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTrId("moduleResultOutOf100")
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: VkTheme.palette.onPrimary
                            wrapMode: Text.Wrap
                        }
                    }
                }

                Column {
                    width: head.textWidth
                    spacing: 8

                    Rectangle {
                        id: thresholdBox
                        objectName: "moduleResultThresholdPill"
                        width: Math.min(parent.width, pill.implicitWidth + 24)
                        height: pill.implicitHeight + 8
                        radius: height / 2
                        color: VkTheme.blend(VkTheme.palette.secondary, 0.18, VkTheme.palette.primary)
                        Text {
                            id: pill
                            objectName: "moduleResultThresholdPillText"
                            x: 12
                            y: 4
                            width: parent.width - 24
                            text: VkTexts.of(VkModuleResult.thresholdPill(root.scorePercent, root.passThreshold))
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            // The secondary colour, shaded as far as it must to read on the pill: on
                            // the dark theme's light card it would not.
                            color: VkTheme.readableOn(VkTheme.palette.secondary, thresholdBox.color)
                            wrapMode: Text.Wrap
                        }
                    }
                    Text {
                        objectName: "moduleResultTitle"
                        width: parent.width
                        text: VkTexts.of(VkModuleResult.title(root.scorePercent, root.passThreshold))
                        textFormat: Text.PlainText
                        font.pixelSize: 22
                        font.weight: Font.Bold
                        color: VkTheme.palette.onPrimary
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "moduleResultCorrectAnswers"
                        visible: root.showCorrectAnswers
                        width: parent.width
                        text: qsTrId("moduleResultCorrectAnswers").arg(root.correctCount).arg(root.totalQuestions)
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: VkTheme.palette.onPrimary
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "moduleResultRemark"
                        width: parent.width
                        visible: root.remark !== ""
                        text: root.remark
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.85)
                        wrapMode: Text.Wrap
                    }
                }
            }

            Rectangle {
                visible: root.showActions
                width: parent.width
                height: 1
                color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.2)
            }

            Flow {
                objectName: "moduleResultActions"
                visible: root.showActions
                width: parent.width
                spacing: 12

                VkPrimaryButton {
                    objectName: "moduleResultRetry"
                    visible: root.showRetry
                    compact: true
                    label: root.retryLabel.length > 0 ? root.retryLabel : qsTrId("moduleResultRetry")
                    backgroundColor: VkTheme.palette.secondary
                    foregroundColor: VkTheme.palette.onSecondary
                    onClicked: root.retry()
                }
                VkSecondaryButton {
                    objectName: "moduleResultTips"
                    visible: root.showTips
                    compact: true
                    label: qsTrId("moduleResultTips")
                    foregroundColor: VkTheme.palette.onPrimary
                    borderColor: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.28)
                    onClicked: root.openTips()
                }
                VkSecondaryButton {
                    objectName: "moduleResultSeeCorrection"
                    compact: true
                    label: qsTrId("moduleResultSeeCorrection")
                    foregroundColor: VkTheme.palette.onPrimary
                    borderColor: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.28)
                    onClicked: root.seeCorrection()
                }
                Text {
                    objectName: "moduleResultAttemptMeta"
                    height: 48
                    verticalAlignment: Text.AlignVCenter
                    text: VkTexts.of(VkModuleResult.attemptMeta(root.attemptCount, root.durationSeconds))
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.8)
                }
            }
        }
    }

    Grid {
        id: facts
        objectName: "moduleResultFacts"
        width: parent.width
        columns: VkModuleResult.factColumns(width)
        columnSpacing: 12
        rowSpacing: 12

        readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

        Repeater {
            onItemAdded: function(index, item) {
                item.width = Qt.binding(function() { return facts.cellWidth; });
            }
            model: {
                const cards = [{ name: "score", label: qsTrId("moduleResultFactScore"), value: root.score + " %" }];
                if (root.timeFactWhenZero || root.durationSeconds > 0)
                    cards.push({ name: "time", label: qsTrId("moduleResultFactTime"), value: VkModuleResult.duration(root.durationSeconds) });
                cards.push({ name: "attempts", label: qsTrId("moduleResultFactAttempts"), value: String(root.attemptCount) });
                return cards.concat(root.extraFacts || []);
            }
            delegate: Rectangle {
                id: fact
                required property var modelData
                objectName: "moduleResultFact_" + modelData.name
                height: factTexts.implicitHeight + 28
                radius: 16
                color: VkTheme.palette.surface
                border.width: 1
                border.color: VkTheme.palette.outlineVariant

                Column {
                    id: factTexts
                    x: 8
                    y: 14
                    width: parent.width - 16
                    spacing: 4
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: fact.modelData.label.toUpperCase()
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.8
                        color: VkTheme.palette.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "moduleResultFactValue"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: fact.modelData.value
                        textFormat: Text.PlainText
                        font.pixelSize: 24
                        font.weight: Font.Bold
                        color: VkTheme.palette.onSurface
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
