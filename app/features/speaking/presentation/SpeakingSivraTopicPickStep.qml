pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Speaking

// The pick step of the topic choice: the back arrow, the hint and the counter, then the carousel
// of topic cards between its two arrows.
Item {
    id: root

    required property SpeakingSivraTopicFlowState flow

    readonly property real cardWidth: 220
    readonly property real cardHeight: 330

    implicitHeight: header.height + 12 + 440

    Item {
        id: header
        width: parent.width
        height: Math.max(back.height, hint.implicitHeight, counter.implicitHeight)

        VkIcon {
            id: back
            objectName: "speakingSivraPickBack"
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow_back"
            size: 24
            interactive: true
            enabled: root.flow.enabled
            opacity: enabled ? 1 : 0.38
            tapAction: function() { root.flow.goMode(); }
        }
        Text {
            id: hint
            objectName: "speakingSivraPickHint"
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.right: counter.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("speakingSivraPickHint")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: VkTheme.palette.onSurfaceVariant
        }
        Text {
            id: counter
            objectName: "speakingSivraPickCounter"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.flow.counterLabel
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
    }

    Item {
        y: header.height + 12
        width: parent.width
        height: 440

        SpeakingSivraCarouselArrow {
            id: previous
            objectName: "speakingSivraPreviousArrow"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: root.flow.showArrows
            icon: "chevron_left"
            active: root.flow.previousEnabled
            onTriggered: root.flow.goTo(root.flow.currentIndex - 1)
        }

        ListView {
            id: carousel
            objectName: "speakingSivraCarousel"
            anchors.left: previous.visible ? previous.right : parent.left
            anchors.right: next.visible ? next.left : parent.right
            height: parent.height
            clip: true
            orientation: ListView.Horizontal
            model: root.flow.topics
            interactive: root.flow.enabled
            boundsBehavior: Flickable.DragAndOvershootBounds
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            // Each card gets 0.55 of the width, so that its neighbours show at the sides; a narrow
            // window gives the one card what there is.
            readonly property real pageWidth: Math.max(width * 0.55, Math.min(width, root.cardWidth + 8))
            preferredHighlightBegin: (width - pageWidth) / 2
            preferredHighlightEnd: (width + pageWidth) / 2
            highlightMoveDuration: 500
            currentIndex: root.flow.currentIndex
            // A move the arrows or a tap asked for; the carousel reports where it comes to rest.
            Connections {
                target: root.flow
                function onCarouselMoveRequested(index) { carousel.currentIndex = index; }
            }
            onCurrentIndexChanged: if (!moving) root.flow.settle(currentIndex)
            onMovementEnded: root.flow.settle(currentIndex)

            delegate: Item {
                id: page
                required property var modelData
                required property int index
                width: carousel.pageWidth
                height: carousel.height
                SpeakingThemeTopicCard {
                    objectName: "speakingSivraTopicCard_" + page.index
                    anchors.centerIn: parent
                    width: root.cardWidth
                    height: root.cardHeight
                    scale: Math.min(1, (page.width - 8) / root.cardWidth)
                    title: page.modelData.title
                    imagePath: page.modelData.imagePath
                    subtitle: page.modelData.description
                    stars: page.modelData.stars
                    selected: page.index === root.flow.currentIndex
                    tappable: root.flow.enabled
                    onTapped: root.flow.tapCard(page.index)
                }
            }
        }

        SpeakingSivraCarouselArrow {
            id: next
            objectName: "speakingSivraNextArrow"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.flow.showArrows
            icon: "chevron_right"
            active: root.flow.nextEnabled
            onTriggered: root.flow.goTo(root.flow.currentIndex + 1)
        }
    }
}
