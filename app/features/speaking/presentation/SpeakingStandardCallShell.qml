pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui

// The call view of a speaking phase: the examiner's header with the time, the Teil's topic, the
// conversation (two hints while it is empty) under the learner's own tile, and the status bar.
// It only draws: what it shows and its three actions are the caller's.
Item {
    id: root

    // Turns of the conversation, in order: objects with `id`, `fromExaminer` and `text`.
    property var messages: []
    property string timeLabel
    property bool micOn: false
    property bool cameraOn: false
    property var cameraController: null
    property bool liveConnected: false
    property bool controlsEnabled: true
    property string topicTitle
    property string topicDescription
    property var quitAction: null
    property var toggleMicAction: null
    property var toggleCameraAction: null

    // The examiner's initial, and the learner's avatar.
    readonly property string examinerInitial: "S"
    readonly property string learnerInitials: "YO"
    readonly property bool narrow: width < 480

    Rectangle {
        anchors.fill: parent
        color: VkTheme.palette.surface
    }

    Column {
        id: top
        x: 16
        y: 12
        width: root.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(back.implicitHeight, heading.implicitHeight, time.implicitHeight)

            VkSecondaryButton {
                id: back
                objectName: "speakingCallBackButton"
                anchors.verticalCenter: parent.verticalCenter
                compact: true
                label: qsTrId("speakingCallBack")
                enabled: root.controlsEnabled
                onClicked: if (typeof root.quitAction === "function") root.quitAction.call(null)
            }
            Column {
                id: heading
                anchors.left: back.right
                anchors.leftMargin: 12
                anchors.right: time.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                // Both wrap rather than lose words on narrow windows.
                Text {
                    width: parent.width
                    text: qsTrId("speakingSivraEyebrow").toUpperCase()
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1
                    color: VkTheme.palette.onSurfaceVariant
                }
                Text {
                    objectName: "speakingCallTitle"
                    width: parent.width
                    text: qsTrId("speakingSivraExaminerTitle")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: root.narrow ? 16 : 20
                    font.weight: Font.Bold
                    color: VkTheme.palette.onSurface
                }
            }
            Text {
                id: time
                objectName: "speakingCallTime"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.timeLabel
                textFormat: Text.PlainText
                font.pixelSize: root.narrow ? 20 : 28
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }
        }

        Rectangle {
            objectName: "speakingCallTopicCard"
            visible: root.topicTitle !== ""
            width: parent.width
            height: visible ? topicColumn.implicitHeight + 24 : 0
            radius: 12
            color: VkTheme.palette.surfaceContainerLow
            border.width: 1
            border.color: VkTheme.palette.outlineVariant
            VkIcon {
                id: quote
                x: 12
                y: 12
                icon: "format_quote"
                size: 24
                color: VkTheme.palette.primary
            }
            Column {
                id: topicColumn
                anchors.left: quote.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 12
                spacing: 4
                Text {
                    objectName: "speakingCallTopicTitle"
                    width: parent.width
                    text: root.topicTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onSurface
                }
                Text {
                    objectName: "speakingCallTopicDescription"
                    visible: root.topicDescription !== ""
                    width: parent.width
                    text: root.topicDescription
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: VkTheme.palette.onSurfaceVariant
                }
            }
        }
    }

    // The conversation, with the learner's tile over its lower right corner.
    Rectangle {
        id: threadPanel
        objectName: "speakingCallThread"
        x: 16
        y: top.y + top.height + 12
        width: root.width - 32
        height: Math.max(0, statusBar.y - y - 8)
        radius: 16
        color: VkTheme.palette.surfaceContainerLowest
        border.width: 1
        border.color: VkTheme.palette.outlineVariant

        Flickable {
            id: threadScroll
            anchors.fill: parent
            anchors.margins: 12
            // Room below the last bubble, so that the tile never hides it.
            contentHeight: bubbles.height + tile.height + 12
            contentWidth: width
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: bubbles
                width: threadScroll.width
                spacing: 12

                Repeater {
                    model: root.messages.length === 0
                        ? [{ id: "hint-examiner", fromExaminer: true, text: qsTrId("speakingSivraThreadHintExaminer") },
                           { id: "hint-learner", fromExaminer: false, text: qsTrId("speakingSivraThreadHintLearner") }]
                        : root.messages
                    SpeakingThreadBubble {
                        required property var modelData
                        required property int index
                        objectName: "speakingThreadBubble" + index
                        width: bubbles.width
                        fromExaminer: modelData.fromExaminer === true
                        text: modelData.text
                        avatarText: fromExaminer ? root.examinerInitial : root.learnerInitials
                    }
                }
            }
        }

        SpeakingSelfProfilePanel {
            id: tile
            objectName: "speakingCallSelfTile"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            width: Math.min(192, parent.width - 24)
            height: Math.min(170, Math.max(0, parent.height - 24))
            cameraController: root.cameraController
            cameraOn: root.cameraOn
            micOn: root.micOn
            ownLabel: qsTrId("speakingCallYou")
            cameraOffLabel: qsTrId("speakingSivraCameraDisabled")
            muteLabel: qsTrId("speakingCallMuteMic")
            unmuteLabel: qsTrId("speakingCallUnmuteMic")
            videoOffLabel: qsTrId("speakingCallVideoOff")
            videoOnLabel: qsTrId("speakingCallVideoOn")
            backLabel: qsTrId("speakingCallBack")
            toggleMicAction: root.toggleMicAction
            toggleCameraAction: root.toggleCameraAction
            backAction: root.quitAction
            controlsEnabled: root.controlsEnabled
            micAvailable: root.liveConnected
        }
    }

    SpeakingCallStatusBar {
        id: statusBar
        objectName: "speakingCallStatusBar"
        x: 16
        width: root.width - 32
        y: root.height - height - 8
        listening: root.micOn && root.liveConnected
    }
}
