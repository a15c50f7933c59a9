pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui

// The examiner page's call: who the learner talks with and for how long, the topic, the
// conversation with the learner's camera over its corner, and the status with "End session".
Item {
    id: root

    property bool live: false
    property string elapsedLabel
    property string topicTitle
    property string topicDescription
    // Turns of the conversation, in order: objects with `id`, `fromExaminer` and `text`.
    property var messages: []
    property bool cameraReady: false

    // "Leave" and "End session".
    signal endRequested()

    readonly property bool narrow: width < 480

    Item {
        id: header
        width: parent.width
        height: Math.max(leave.height, heading.implicitHeight, time.implicitHeight)

        VkSecondaryButton {
            id: leave
            objectName: "speakingSivraCallLeave"
            anchors.verticalCenter: parent.verticalCenter
            compact: true
            label: qsTrId("speakingSivraLeave")
            onClicked: root.endRequested()
        }
        Column {
            id: heading
            anchors.left: leave.right
            anchors.leftMargin: 12
            anchors.right: time.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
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
            objectName: "speakingSivraElapsed"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.elapsedLabel
            textFormat: Text.PlainText
            font.pixelSize: root.narrow ? 22 : 30
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
    }

    Rectangle {
        id: topicCard
        objectName: "speakingSivraCallTopic"
        anchors.top: header.bottom
        anchors.topMargin: 12
        width: parent.width
        height: topicColumn.implicitHeight + 24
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
                objectName: "speakingSivraCallTopicTitle"
                width: parent.width
                text: root.topicTitle !== "" ? root.topicTitle : qsTrId("speakingSivraSessionReady")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }
            Text {
                objectName: "speakingSivraCallTopicDescription"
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

    Rectangle {
        id: threadPanel
        objectName: "speakingSivraThread"
        anchors.top: topicCard.bottom
        anchors.topMargin: 12
        anchors.bottom: statusBar.top
        anchors.bottomMargin: 12
        width: parent.width
        radius: 16
        color: VkTheme.palette.surfaceContainerLowest
        border.width: 1
        border.color: VkTheme.palette.outlineVariant

        Flickable {
            id: threadScroll
            anchors.fill: parent
            anchors.margins: 12
            // Room below the last bubble, so that the camera panel never hides it.
            contentHeight: bubbles.height + camera.height + 12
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
                        objectName: "speakingSivraBubble" + index
                        width: bubbles.width
                        fromExaminer: modelData.fromExaminer === true
                        text: modelData.text
                        avatarText: fromExaminer ? "S" : "YO"
                    }
                }
            }
        }

        SpeakingLocalCameraPanel {
            id: camera
            objectName: "speakingSivraCameraPanel"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            width: Math.min(120, parent.width - 24)
            height: Math.min(110, Math.max(0, parent.height - 24))
            cameraOn: root.cameraReady
            cameraOffLabel: qsTrId("speakingSivraCameraDisabled")
        }
    }

    Item {
        id: statusBar
        objectName: "speakingSivraStatusBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(badge.height, status.implicitHeight, end.height) + 8

        Rectangle {
            id: badge
            objectName: "speakingSivraMicBadge"
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: 24
            color: root.live ? VkTheme.palette.primary : "transparent"
            border.width: root.live ? 0 : 1
            border.color: VkTheme.palette.outlineVariant
            VkIcon {
                anchors.centerIn: parent
                icon: "mic"
                size: 22
                color: root.live ? VkTheme.palette.onPrimary : VkTheme.palette.onSurfaceVariant
            }
        }
        Column {
            id: status
            anchors.left: badge.right
            anchors.leftMargin: 12
            anchors.right: end.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                objectName: "speakingSivraStatusText"
                width: parent.width
                text: root.live ? qsTrId("speakingSivraListening") : qsTrId("speakingSivraConnecting")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }
            SpeakingCallWaveform {
                width: parent.width
                active: root.live
            }
        }
        VkPrimaryButton {
            id: end
            objectName: "speakingSivraEndSession"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            compact: true
            label: qsTrId("speakingSivraEndSession")
            onClicked: root.endRequested()
        }
    }
}
