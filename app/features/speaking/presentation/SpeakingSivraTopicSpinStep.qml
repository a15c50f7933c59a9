import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Speaking

// The spin step of the topic choice: the draw flips through the cards, then shows the drawn one.
Item {
    id: root

    required property SpeakingSivraTopicFlowState flow

    readonly property var card: flow.spinCard

    implicitHeight: header.height + 12 + 440

    Item {
        id: header
        width: parent.width
        height: Math.max(back.height, label.implicitHeight, skip.visible ? skip.implicitHeight : 0)

        VkIcon {
            id: back
            objectName: "speakingSivraSpinBack"
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow_back"
            size: 24
            interactive: true
            enabled: root.flow.spinBackEnabled
            opacity: enabled ? 1 : 0.38
            tapAction: function() { root.flow.goMode(); }
        }
        Text {
            id: label
            objectName: "speakingSivraSpinLabel"
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.right: skip.visible ? skip.left : parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.flow.spinDone ? (root.card.title || "") : qsTrId("speakingSivraDrawingTopic")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
        VkTertiaryButton {
            id: skip
            objectName: "speakingSivraSkip"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.flow.spinDone
            label: qsTrId("speakingSivraSkip")
            onClicked: root.flow.skip()
        }
    }

    Item {
        y: header.height + 12
        width: parent.width
        height: 440

        SpeakingThemeTopicCard {
            id: shown
            objectName: "speakingSivraSpinCard"
            anchors.centerIn: parent
            width: Math.min(220, parent.width)
            height: 330
            title: root.card.title || ""
            imagePath: root.card.imagePath || ""
            subtitle: root.card.description || ""
            stars: root.card.stars || 0
            selected: root.flow.spinDone
            tappable: false

            // Every new card fades in.
            property string key: root.flow.spinCardKey
            onKeyChanged: flip.restart()
            NumberAnimation on opacity {
                id: flip
                from: 0.35
                to: 1
                duration: 150
                easing.type: Easing.OutCubic
            }
        }
    }
}
