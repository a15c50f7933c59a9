pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Listening

// The recording of a Hören exercise: title, wave, position and duration, the play button with its
// status lines, and the progress. It holds no state: the owner passes every value and the play
// action (a function, or null). No seeking in either mode.
Rectangle {
    id: root

    property string title
    property bool playing: false
    property bool examMode: false
    property bool controlsShown: true
    property real progress: 0
    property string positionText: "00:00"
    property string durationText: "00:00"
    property string detailText
    // The detail tells of a failed play: it stands out from the status lines.
    property bool detailIsError: false
    property string note
    // A function run on a press of the button, or null.
    property var playAction: null
    property bool showDisabledButton: false

    readonly property bool hasAction: typeof playAction === "function"
    readonly property real shownProgress: Math.max(0, Math.min(1, progress))
    readonly property color ink: VkTheme.palette.onPrimary
    readonly property color mutedInk: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.74)

    objectName: "listeningAudioCard"
    implicitWidth: 360
    implicitHeight: content.implicitHeight + 40
    radius: 16
    color: VkTheme.palette.primary

    Column {
        id: content
        x: 20
        y: 20
        width: root.width - 40
        spacing: 12

        Text {
            objectName: "listeningAudioCardLabel"
            width: parent.width
            text: qsTrId("listeningAudioCardLabel").toLocaleUpperCase(Qt.locale())
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.letterSpacing: 1.2
            color: root.mutedInk
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "listeningAudioCardTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: root.ink
            wrapMode: Text.Wrap
        }

        ListeningAudioWaveIndicator {
            objectName: "listeningWave"
            active: root.playing
            color: VkTheme.palette.secondary
            barCount: 5
        }

        // Position and duration; the width of "00:00" each, so the figures do not shift.
        Item {
            width: parent.width
            height: positionLabel.implicitHeight

            TextMetrics {
                id: figures
                font: positionLabel.font
                text: "00:00"
            }
            Text {
                id: positionLabel
                objectName: "listeningAudioPosition"
                width: figures.advanceWidth + 2
                text: root.positionText
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: root.mutedInk
            }
            Text {
                objectName: "listeningAudioDuration"
                anchors.right: parent.right
                width: figures.advanceWidth + 2
                horizontalAlignment: Text.AlignRight
                text: root.durationText
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: root.mutedInk
            }
        }

        Row {
            width: parent.width
            spacing: 14

            Rectangle {
                id: playButton
                objectName: "listeningPlayButton"
                readonly property bool showsPause: root.playing && !root.examMode
                visible: root.controlsShown && (root.hasAction || root.showDisabledButton)
                width: 52
                height: 52
                radius: 26
                color: root.hasAction ? VkTheme.palette.secondary : VkTheme.withAlpha(VkTheme.palette.secondary, 0.38)
                anchors.verticalCenter: parent.verticalCenter

                Behavior on color {
                    ColorAnimation { duration: 200 }
                }

                VkIcon {
                    objectName: "listeningPlayIcon"
                    anchors.centerIn: parent
                    visible: !playButton.showsPause
                    icon: "play_arrow"
                    size: 30
                    color: VkTheme.palette.onSecondary
                    opacity: root.hasAction ? 1 : 0.6
                }
                // The pause sign: two bars.
                Row {
                    objectName: "listeningPauseIcon"
                    anchors.centerIn: parent
                    visible: playButton.showsPause
                    spacing: 5
                    Repeater {
                        model: 2
                        Rectangle {
                            width: 5
                            height: 18
                            radius: 1.5
                            color: VkTheme.palette.onSecondary
                        }
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: root.hasAction
                    cursorShape: root.hasAction ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: root.playAction.call(null)
                }
            }

            Column {
                width: parent.width - (playButton.visible ? playButton.width + parent.spacing : 0)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    objectName: "listeningAudioStatus"
                    width: parent.width
                    text: root.playing ? qsTrId("listeningAudioCardPlaying") : qsTrId("listeningAudioCardPaused")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: root.ink
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "listeningAudioDetail"
                    width: parent.width
                    text: root.detailText
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: root.detailIsError ? Font.DemiBold : Font.Normal
                    color: root.detailIsError ? root.ink : root.mutedInk
                    wrapMode: Text.Wrap
                }
            }
        }

        // Exam mode: a plain bar.
        Rectangle {
            objectName: "listeningProgressBar"
            visible: root.examMode
            width: parent.width
            height: 6
            radius: 3
            color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.24)

            Rectangle {
                objectName: "listeningProgressFill"
                width: parent.width * root.shownProgress
                height: parent.height
                radius: 3
                color: VkTheme.palette.secondary
            }
        }

        // Training: a slider that shows the position and takes no input.
        Slider {
            id: slider
            objectName: "listeningProgressSlider"
            visible: !root.examMode
            width: parent.width
            height: 24
            padding: 0
            from: 0
            to: 1
            value: root.shownProgress
            enabled: false

            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + (slider.availableHeight - height) / 2
                width: slider.availableWidth
                height: 4
                radius: 2
                color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.24)

                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: VkTheme.palette.secondary
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + (slider.availableHeight - height) / 2
                width: 14
                height: 14
                radius: 7
                color: VkTheme.palette.secondary
            }
        }

        Rectangle {
            visible: root.note !== ""
            width: parent.width
            height: 1
            color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.24)
        }
        Text {
            objectName: "listeningAudioNote"
            visible: root.note !== ""
            width: parent.width
            text: root.note
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: root.mutedInk
            wrapMode: Text.Wrap
        }
    }
}
