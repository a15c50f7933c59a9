import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.SpeakingPeer

// The hub of live speaking: the AI examiner, a random partner, a room of one's own or a
// partner's room. Once shown it goes straight back into a room the learner still holds.
Rectangle {
    id: page
    objectName: "speakingPeerEntryPage"

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool isMobile: VkLayout.isMobile(layoutWidth)
    readonly property int columns: VkLayout.isTablet(layoutWidth) ? 2 : 4
    readonly property real sideMargin: isMobile ? 16 : 24

    color: VkTheme.palette.scaffoldBackground

    SpeakingPeerEntryController {
        id: controller
    }

    // One step after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: controller.checkResume()
    }

    VkScrollableContent {
        id: scroll
        objectName: "speakingPeerHubScroll"
        anchors.fill: parent

        Column {
            x: page.sideMargin
            width: scroll.width - 2 * page.sideMargin
            topPadding: 16
            bottomPadding: 24
            spacing: 16

            Column {
                width: parent.width
                spacing: 6

                Text {
                    objectName: "speakingPeerHubEyebrow"
                    width: parent.width
                    text: qsTrId("speakingPeerHubEyebrow")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.6
                    color: VkTheme.palette.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "speakingPeerHubTitle"
                    width: parent.width
                    text: qsTrId("speakingPeerHubTitle")
                    textFormat: Text.PlainText
                    font.pixelSize: 32
                    font.weight: Font.Bold
                    color: VkTheme.palette.primary
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "speakingPeerHubSubtitle"
                    width: parent.width
                    text: qsTrId("speakingPeerHubSubtitle")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: VkTheme.palette.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
            }

            Column {
                id: tiles
                objectName: "speakingPeerHubTiles"
                width: parent.width
                visible: page.isMobile
                spacing: 8

                Repeater {
                    model: page.isMobile ? controller.choices : []
                    onItemAdded: function(index, item) {
                        item.width = Qt.binding(function() { return tiles.width; });
                        item.tapped.connect(function() { controller.choose(controller.choices[index].id); });
                    }
                    delegate: SpeakingPeerHubChoiceTile {
                        required property var modelData
                        objectName: "speakingPeerHubTile_" + modelData.id
                        title: qsTrId(modelData.titleId)
                        description: qsTrId(modelData.descriptionId)
                        badge: qsTrId(modelData.badgeId)
                        imagePath: modelData.imagePath
                    }
                }
            }

            Grid {
                id: grid
                objectName: "speakingPeerHubGrid"
                width: parent.width
                visible: !page.isMobile
                columns: page.columns
                spacing: 16

                readonly property real cellWidth: (width - (columns - 1) * spacing) / columns

                Repeater {
                    model: page.isMobile ? [] : controller.choices
                    onItemAdded: function(index, item) {
                        item.width = Qt.binding(function() { return grid.cellWidth; });
                        item.height = Qt.binding(function() { return grid.cellWidth / 0.85; });
                        item.tapped.connect(function() { controller.choose(controller.choices[index].id); });
                    }
                    delegate: VkModuleCard {
                        required property var modelData
                        objectName: "speakingPeerHubCard_" + modelData.id
                        moduleId: "sprechen"
                        title: qsTrId(modelData.titleId)
                        subtitle: qsTrId(modelData.descriptionId)
                        // The descriptions are read whole: the tall cells have room for them.
                        subtitleLines: 5
                        progressLabel: qsTrId(modelData.badgeId)
                        progress: 0
                        showProgress: false
                        progressColor: VkTheme.palette.primary
                        imagePath: modelData.imagePath
                        icon: modelData.icon
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: VkTheme.palette.outlineVariant
            }

            Text {
                objectName: "speakingPeerHubFooter"
                width: parent.width
                text: qsTrId("speakingPeerHubFooter")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
    }

    SpeakingPeerDisplayNameDialog {
        anchors.fill: parent
        request: controller.displayNameRequest
    }
}
