import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.PrepTips

// Every tip sheet as a card: a list on phones, a grid of 2 (tablet) or 4 (desktop) columns.
// The list is loaded once per run; without a connection the stored list shows.
Rectangle {
    id: page
    objectName: "prepTipsListPage"

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool isMobile: VkLayout.isMobile(layoutWidth)
    readonly property int columns: VkLayout.isTablet(layoutWidth) ? 2 : 4
    readonly property real sideMargin: isMobile ? 16 : 24
    readonly property var tips: list.value || []

    color: VkTheme.palette.scaffoldBackground

    ProviderWatch {
        id: list
        provider: "prepTipsList"
    }

    Item {
        id: bar
        width: parent.width
        height: Math.max(56, listTitle.implicitHeight + 16)
        Text {
            id: listTitle
            objectName: "prepTipsListTitle"
            anchors.left: parent.left
            anchors.leftMargin: page.sideMargin
            anchors.right: parent.right
            anchors.rightMargin: page.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("prepTipsListTitle")
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
            wrapMode: Text.Wrap
        }
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        PrepTipsSoftMessage {
            objectName: "prepTipsListError"
            visible: list.hasError
            width: parent.width
            title: qsTrId("prepTipsUnavailable")
            detail: VkTexts.text(list.errorKey, list.errorArguments)
        }

        VkSpinner {
            objectName: "prepTipsListLoading"
            visible: !list.hasError && list.loading
            anchors.centerIn: parent
            width: 36
            height: 36
            strokeWidth: 3
            color: VkTheme.palette.primary
        }

        PrepTipsSoftMessage {
            objectName: "prepTipsListEmpty"
            visible: !list.hasError && !list.loading && page.tips.length === 0
            width: parent.width
            title: qsTrId("prepTipsListEmpty")
        }

        VkScrollableContent {
            id: scroll
            objectName: "prepTipsListScroll"
            anchors.fill: parent
            visible: !list.hasError && !list.loading && page.tips.length > 0

            Item {
                x: page.sideMargin
                width: scroll.width - 2 * page.sideMargin
                height: (page.isMobile ? tiles.height : grid.height) + 24

                Column {
                    id: tiles
                    objectName: "prepTipsListTiles"
                    width: parent.width
                    visible: page.isMobile
                    spacing: 8

                    Repeater {
                        model: page.isMobile ? page.tips : []
                        onItemAdded: function(index, item) {
                            item.width = Qt.binding(function() { return tiles.width; });
                        }
                        delegate: VkModuleListTile {
                            required property var modelData
                            objectName: "prepTipTile_" + modelData.skill + "_" + modelData.teil
                            title: PrepTipsPageRules.cardTitle(modelData.title, modelData.skill)
                            subtitle: PrepTipsPageRules.cardSubtitle(modelData.skill, modelData.teil)
                            imagePath: PrepTipsPageRules.cardImage(modelData.skill, modelData.teil)
                            showProgress: false
                            onTapped: PrepTipsPageRules.openTip(modelData.skill, modelData.teil)
                        }
                    }
                }

                Grid {
                    id: grid
                    objectName: "prepTipsListGrid"
                    width: parent.width
                    visible: !page.isMobile
                    columns: page.columns
                    spacing: 16

                    readonly property real cellWidth: (width - (columns - 1) * spacing) / columns

                    Repeater {
                        model: page.isMobile ? [] : page.tips
                        onItemAdded: function(index, item) {
                            item.width = Qt.binding(function() { return grid.cellWidth; });
                            item.height = Qt.binding(function() { return grid.cellWidth / 0.85; });
                        }
                        delegate: VkModuleCard {
                            required property var modelData
                            objectName: "prepTipCard_" + modelData.skill + "_" + modelData.teil
                            title: PrepTipsPageRules.cardTitle(modelData.title, modelData.skill)
                            subtitle: PrepTipsPageRules.cardSubtitle(modelData.skill, modelData.teil)
                            imagePath: PrepTipsPageRules.cardImage(modelData.skill, modelData.teil)
                            icon: "track_changes"
                            progressColor: VkTheme.palette.primary
                            showProgress: false
                            onTapped: PrepTipsPageRules.openTip(modelData.skill, modelData.teil)
                        }
                    }
                }
            }
        }
    }
}
