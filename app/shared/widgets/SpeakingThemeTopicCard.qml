import QtQuick
import Vesk.Core
import Vesk.Ui

// A tall card of one speaking topic: its picture with one to five stars, its title and a
// short description. Selected, it is full size with a primary border and a check; otherwise
// it shrinks to 1/1.1.
Item {
    id: root

    property string title
    property string imagePath
    property string subtitle
    property int stars: 0
    property int maxStars: 5
    property bool selected: false
    property bool tappable: false
    // The colour behind the card, painted into its rounded corners.
    property color backdropColor: VkTheme.palette.surface

    signal tapped()

    readonly property int shownStars: Math.max(0, Math.min(5, stars))
    readonly property var starPlaces: {
        const places = [];
        for (let place = 0; place < 5; ++place)
            places.push(place < shownStars);
        return places;
    }

    implicitWidth: 220
    implicitHeight: 330

    Item {
        id: card
        anchors.fill: parent
        scale: root.selected ? 1 : 1 / 1.1
        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: VkTheme.palette.surface
        }

        Item {
            id: picture
            width: parent.width
            height: parent.height * 0.7
            clip: true

            VkAppImage {
                objectName: "topicCardImage"
                anchors.fill: parent
                path: root.imagePath
                fallbackIcon: "topic"
                fallbackIconSize: 40
                fallbackIconColor: VkTheme.palette.primary
                placeholderColor: VkTheme.palette.surface
            }

            Row {
                objectName: "topicCardStars"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 8
                spacing: 2
                Repeater {
                    // Whether each of the five places is filled.
                    model: root.starPlaces
                    VkIcon {
                        required property bool modelData
                        required property int index
                        objectName: "topicCardStar_" + index
                        size: 20
                        icon: modelData ? "star" : "star_border"
                        color: modelData ? VkTheme.palette.primary : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.45)
                    }
                }
            }

            VkIcon {
                objectName: "topicCardCheck"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 8
                visible: root.selected
                icon: "check_circle"
                size: 20
                color: VkTheme.palette.primary
            }
        }

        Flickable {
            anchors.top: picture.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentHeight: texts.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: texts
                x: 12
                y: 8
                width: parent.width - 24
                spacing: 4
                Text {
                    objectName: "topicCardTitle"
                    width: parent.width
                    text: root.title
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "topicCardSubtitle"
                    width: parent.width
                    visible: root.subtitle.trim() !== ""
                    text: root.subtitle
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: VkTheme.palette.onSurfaceVariant
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
        }

        VkRoundedCornerMask {
            anchors.fill: parent
            radius: 16
            color: root.backdropColor
        }

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: "transparent"
            border.width: root.selected ? 2 : 1
            border.color: root.selected ? VkTheme.palette.primary : VkTheme.withAlpha(VkTheme.palette.outlineVariant, 0.55)
        }

        MouseArea {
            anchors.fill: parent
            enabled: root.tappable
            cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: root.tapped()
        }
    }
}
