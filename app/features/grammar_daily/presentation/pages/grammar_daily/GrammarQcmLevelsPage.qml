import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.GrammarDaily

// The three QCM levels with their progress, which are locked and which to go on with. A tap on
// an open level opens its configuration; on a locked one it explains why.
Rectangle {
    id: page
    objectName: "grammarQcmLevelsPage"

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool mobile: VkLayout.isMobile(layoutWidth)
    readonly property int columns: mobile ? 1 : VkLayout.isDesktop(layoutWidth) ? 3 : 2
    readonly property real sideMargin: mobile ? 16 : 24
    readonly property var topic: topicWatch.value
    readonly property string heading: GrammarDailyPages.qcmLevelsTitle(qsTrId("grammarQcmPickLevel"),
                                                                      topicWatch.hasError || !topic ? "" : topic.title)

    color: VkTheme.palette.scaffoldBackground

    ProviderWatch {
        id: topicWatch
        provider: "grammarDailyTopic"
    }

    GrammarQcmLevelsController {
        id: controller
    }

    VkModuleAppBar {
        id: bar
        objectName: "grammarQcmLevelsBar"
        width: parent.width
        onBack: controller.back()
    }

    VkSpinner {
        objectName: "grammarQcmLevelsLoading"
        visible: controller.phase === "loading"
        anchors.centerIn: parent
        width: 36
        height: 36
        strokeWidth: 3
        color: VkTheme.palette.primary
    }

    VkEmptyStateBody {
        objectName: "grammarQcmLevelsError"
        visible: controller.phase === "failed"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        reason: EmptyStateReason.LoadFailed
        retryable: true
        onRetry: controller.refresh()
    }

    VkScrollableContent {
        id: scroll
        objectName: "grammarQcmLevelsScroll"
        visible: controller.phase === "data"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Column {
            x: page.sideMargin
            width: scroll.width - 2 * page.sideMargin
            topPadding: 16
            bottomPadding: 16
            spacing: 8

            Text {
                objectName: "grammarQcmLevelsOverline"
                width: parent.width
                text: qsTrId("grammarQcmOverline").toUpperCase()
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Bold
                font.letterSpacing: 1.2
                color: VkTheme.palette.primary
            }
            Text {
                objectName: "grammarQcmLevelsHeading"
                width: parent.width
                text: page.heading
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 26
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
            }
            Text {
                objectName: "grammarQcmLevelsIntro"
                width: parent.width
                text: qsTrId("grammarQcmIntro")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: VkTheme.palette.onSurfaceVariant
                bottomPadding: 8
            }

            Grid {
                id: grid
                objectName: "grammarQcmLevelsGrid"
                width: parent.width
                columns: page.columns
                columnSpacing: 16
                rowSpacing: page.mobile ? 8 : 16
                readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

                Repeater {
                    model: controller.rows
                    onItemAdded: function(index, item) {
                        item.width = Qt.binding(function() { return grid.cellWidth; });
                        item.mobile = Qt.binding(function() { return page.mobile; });
                        item.height = Qt.binding(function() {
                            return page.mobile ? item.implicitHeight : grid.cellWidth / 0.85;
                        });
                        item.progressLabel = Qt.binding(function() { return qsTrId("grammarQcmProgress"); });
                        item.tapped.connect(function() { controller.open(item.levelId, false); });
                        item.lockedTapped.connect(function() { controller.open(item.levelId, true); });
                    }
                    GrammarQcmLockedLevelTile {
                        required property var modelData
                        levelId: modelData.type.id
                        part: modelData.type.part
                        imagePath: modelData.type.imagePath
                        title: modelData.type.title
                        subtitle: modelData.type.subtitle
                        progress: modelData.type.progress
                        isLocked: modelData.isLocked
                        isDone: modelData.isDone
                        isResume: modelData.isResume
                    }
                }
            }
        }
    }
}
