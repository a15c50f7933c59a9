import QtQuick
import Vesk.Core
import Vesk.Ui

// A full-screen draw of a speaking topic: the card flips through the topic pictures every
// 150 ms, then shows the chosen topic with its talking points and emits completed() once.
// Give it a new instance (or a new title / topic id) for a new topic.
Item {
    id: root

    property string title
    property string topicId
    property string description
    property var points: []
    property string spinningLabel
    property string skipLabel
    readonly property bool done: draw.done

    signal completed()

    SpeakingTopicRevealState {
        id: draw
        objectName: "topicRevealState"
        title: root.title
        topicId: root.topicId
        onCompleted: root.completed()
    }

    Rectangle {
        anchors.fill: parent
        color: VkTheme.withAlpha(VkTheme.palette.surface, 0.96)
    }

    MouseArea {
        // Keeps taps from reaching the page below.
        anchors.fill: parent
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 520)
        spacing: 12

        Text {
            objectName: "topicRevealCaption"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: draw.done ? root.title : root.spinningLabel
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Item {
            width: parent.width
            height: 440

            SpeakingThemeTopicCard {
                objectName: "topicRevealSpinCard"
                anchors.centerIn: parent
                width: 220
                height: 330
                opacity: draw.done ? 0 : 1
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InCubic } }
                title: "…"
                imagePath: draw.spinImage
                stars: draw.done ? 0 : draw.stars
                selected: false
                backdropColor: VkTheme.blend(VkTheme.palette.surface, 0.96, VkTheme.palette.scaffoldBackground)
            }

            SpeakingThemeTopicCard {
                objectName: "topicRevealFinalCard"
                anchors.centerIn: parent
                width: 220
                height: 330
                opacity: draw.done ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
                title: root.title
                subtitle: root.description
                imagePath: draw.finalImage
                stars: draw.done ? draw.stars : 0
                selected: true
                backdropColor: VkTheme.blend(VkTheme.palette.surface, 0.96, VkTheme.palette.scaffoldBackground)
            }
        }

        Repeater {
            model: draw.done ? root.points : []
            Text {
                required property string modelData
                width: parent ? parent.width : 0
                horizontalAlignment: Text.AlignHCenter
                text: "• " + modelData
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: VkTheme.palette.onSurface
                wrapMode: Text.Wrap
            }
        }

        VkTertiaryButton {
            objectName: "topicRevealSkip"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !draw.done
            label: root.skipLabel
            onClicked: draw.skip()
        }
    }
}
