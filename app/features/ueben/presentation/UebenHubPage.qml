pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Ueben

// The practice hub: a heading, then one card per skill of the exam and a sixth for the
// enrichment area; a list on phones, a grid of 2 (tablet) or 4 (desktop) columns wider. The
// list's rows show each module's progress as its hub shows its Teile; the grid shows none.
// A tap reports the skill and then opens its module.
Rectangle {
    id: page
    objectName: "uebenHubPage"

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool isMobile: VkLayout.isMobile(layoutWidth)
    readonly property int columns: VkLayout.isTablet(layoutWidth) ? 2 : 4
    readonly property real sideMargin: isMobile ? 16 : 24

    color: VkTheme.palette.scaffoldBackground

    UebenHubController {
        id: controller
    }

    // Read only where it is shown.
    ProviderWatch {
        id: skillProgress
        provider: page.isMobile ? "uebenSkillProgress" : ""
    }

    VkScrollableContent {
        id: scroll
        objectName: "uebenHubScroll"
        anchors.fill: parent

        Column {
            x: page.sideMargin
            width: scroll.width - 2 * page.sideMargin
            topPadding: 24
            bottomPadding: 24
            spacing: 24

            Column {
                width: parent.width
                spacing: 8

                Text {
                    objectName: "uebenHubTitle"
                    width: parent.width
                    text: qsTrId("uebenHubTitle")
                    textFormat: Text.PlainText
                    font.pixelSize: 32
                    font.weight: Font.Bold
                    color: VkTheme.palette.primary
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "uebenHubSubtitle"
                    width: parent.width
                    text: qsTrId("uebenHubSubtitle")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: VkTheme.palette.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
            }

            Column {
                id: tiles
                objectName: "uebenHubTiles"
                width: parent.width
                visible: page.isMobile
                spacing: 8

                Repeater {
                    model: page.isMobile ? controller.skills : []
                    onItemAdded: function(index, item) {
                        item.width = Qt.binding(function() { return tiles.width; });
                        item.tapped.connect(function() { controller.select(controller.skills[index].id); });
                    }
                    delegate: VkModuleListTile {
                        required property var modelData
                        objectName: "uebenSkillTile_" + modelData.id
                        title: VkTexts.of(modelData.label)
                        subtitle: ""
                        progress: skillProgress.value && skillProgress.value[modelData.id] !== undefined
                                  ? skillProgress.value[modelData.id] : 0
                        progressLabel: ""
                        showProgress: true
                        moduleId: modelData.id
                        imagePath: modelData.imagePath
                    }
                }
            }

            Grid {
                id: grid
                objectName: "uebenHubGrid"
                width: parent.width
                visible: !page.isMobile
                columns: page.columns
                spacing: 16

                readonly property real cellWidth: (width - (columns - 1) * spacing) / columns

                Repeater {
                    model: page.isMobile ? [] : controller.skills
                    onItemAdded: function(index, item) {
                        item.width = Qt.binding(function() { return grid.cellWidth; });
                        item.height = Qt.binding(function() { return grid.cellWidth / 0.85; });
                        item.tapped.connect(function() { controller.select(controller.skills[index].id); });
                    }
                    delegate: VkModuleCard {
                        required property var modelData
                        objectName: "uebenSkillCard_" + modelData.id
                        moduleId: modelData.id
                        title: VkTexts.of(modelData.label)
                        subtitle: ""
                        progress: 0
                        showProgress: false
                        // "Wortschatz & Grammatik" outgrows one line of a desktop cell.
                        titleLines: 2
                        imagePath: modelData.imagePath
                        icon: modelData.icon
                    }
                }
            }
        }
    }
}
