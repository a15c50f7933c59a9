import QtQuick
import QtQuick.Layouts
import Vesk.Core
import Vesk.Ui

// The hub page of a module: a heading block and one card per exercise type, in a list on
// phones and in a grid of 2 (tablet) or 4 (desktop) columns; loading, empty and error states
// each under an app bar titled `pageData.stateTitle`. It holds no state and calls no provider:
// the module hands it the async list of types (as a ProviderWatch gives it) and reacts to
// back(), retry() and typeSelected().
Rectangle {
    id: root

    // The async list of ExerciseType: loading, an error, or the list.
    property bool loading: false
    property bool hasError: false
    // The error as a text key and its arguments (ProviderWatch's errorKey and errorArguments).
    property string errorKey
    property var errorArguments: []
    // The error is the network layer's no-internet error (ProviderWatch's noInternet).
    property bool noInternet: false
    property var types
    property VkModuleExerciseTypePageData pageData: VkModuleExerciseTypePageData {}

    signal back()
    signal retry()
    signal typeSelected(string typeId)

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool isMobile: VkLayout.isMobile(layoutWidth)
    readonly property int columns: VkLayout.isTablet(layoutWidth) ? 2 : 4
    readonly property real horizontalPadding: isMobile ? 16 : 24

    // What each card or tile shows, in the order of the types.
    readonly property var cards: {
        const list = [];
        const items = types || [];
        for (let i = 0; i < items.length; ++i) {
            const type = items[i];
            const teil = VkModulePages.teilNumber(type.part);
            list.push({
                typeId: type.id,
                title: VkModulePages.partCardTitle(root.pageData.labelFor(teil), type.title, " : "),
                subtitle: type.subtitle,
                progress: VkModulePages.progressPercent(type.progress),
                completed: VkModulePages.isCompleted(type.progress),
                teil: teil,
                moduleKey: VkModulePages.cardModuleKey(root.pageData.moduleId, type.id),
                picture: VkModulePages.preferredTeilImagePath(root.pageData.moduleId, type.part, type.imagePath)
            });
        }
        return list;
    }

    color: VkTheme.palette.scaffoldBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        VkModuleAppBar {
            objectName: "vkModuleHubAppBar"
            Layout.fillWidth: true
            // Only the loading, empty and error states have a title.
            title: body.phase === "data" ? "" : root.pageData.stateTitle
            onBack: root.back()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Component {
                id: skeleton
                Column {
                    id: skeletonColumn
                    objectName: "vkModuleHubSkeleton"
                    readonly property real sideMargin: VkLayout.isMobile(Window.width) ? 16 : 24
                    topPadding: 8
                    leftPadding: sideMargin
                    rightPadding: sideMargin
                    spacing: 16
                    Rectangle {
                        width: skeletonColumn.width - 2 * skeletonColumn.sideMargin
                        height: 110
                        radius: 16
                        color: VkTheme.palette.surfaceContainerHighest
                    }
                    Rectangle {
                        width: skeletonColumn.width - 2 * skeletonColumn.sideMargin
                        height: 110
                        radius: 16
                        color: VkTheme.palette.surfaceContainerHighest
                    }
                    Rectangle {
                        width: skeletonColumn.width - 2 * skeletonColumn.sideMargin
                        height: 110
                        radius: 16
                        color: VkTheme.palette.surfaceContainerHighest
                    }
                }
            }
            Component {
                id: noData
                VkEmptyStateBody {
                    objectName: "vkModuleHubEmpty"
                    reason: EmptyStateReason.NoData
                    retryable: true
                }
            }
            Component {
                id: noConnection
                VkEmptyStateBody {
                    objectName: "vkModuleHubError"
                    reason: EmptyStateReason.NoConnection
                    retryable: true
                }
            }
            Component {
                id: loadFailed
                VkEmptyStateBody {
                    objectName: "vkModuleHubError"
                    reason: EmptyStateReason.LoadFailed
                    retryable: true
                }
            }

            // Loading, empty and error states; the types themselves are drawn below, outside
            // the body's components, since they need the page's data.
            VkAsyncStateBody {
                id: body
                objectName: "vkModuleHubStates"
                anchors.fill: parent
                loading: root.loading
                hasError: root.hasError
                errorKey: root.errorKey
                errorArguments: root.errorArguments
                value: root.types
                onRetry: root.retry()
                loadingComponent: skeleton
                emptyComponent: noData
                errorComponent: root.noInternet ? noConnection : loadFailed
                dataComponent: null
            }

            VkScrollableContent {
                id: scroll
                objectName: "vkModuleHubScroll"
                anchors.fill: parent
                visible: body.phase === "data"

                Column {
                    x: root.horizontalPadding
                    width: scroll.width - 2 * root.horizontalPadding
                    spacing: 24
                    bottomPadding: 24

                    Column {
                        objectName: "vkModuleHubHeader"
                        width: parent.width
                        spacing: 8

                        Text {
                            objectName: "vkModuleHubEyebrow"
                            width: parent.width
                            visible: root.pageData.eyebrow.trim() !== ""
                            text: root.pageData.eyebrow.toUpperCase()
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            font.letterSpacing: 1.2
                            color: VkTheme.palette.onSurfaceVariant
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "vkModuleHubTitle"
                            width: parent.width
                            text: root.pageData.title
                            textFormat: Text.PlainText
                            font.pixelSize: 32
                            font.weight: Font.Bold
                            color: VkTheme.palette.primary
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "vkModuleHubDescription"
                            width: parent.width
                            visible: root.pageData.description.trim() !== ""
                            text: root.pageData.description
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            color: VkTheme.palette.onSurfaceVariant
                            wrapMode: Text.Wrap
                        }
                    }

                    Column {
                        objectName: "vkModuleHubList"
                        width: parent.width
                        visible: root.isMobile
                        spacing: 12

                        Repeater {
                            model: root.isMobile ? root.cards : []
                            onItemAdded: function(index, item) {
                                item.width = Qt.binding(function() { return item.parent ? item.parent.width : 0; });
                                item.progressLabel = Qt.binding(function() { return root.pageData.progressLabel; });
                                item.showProgress = Qt.binding(function() { return root.pageData.showProgress; });
                                item.tapped.connect(function() { root.typeSelected(root.cards[index].typeId); });
                            }
                            VkModuleListTile {
                                required property var modelData
                                objectName: "vkModuleTile_" + modelData.typeId
                                title: modelData.title
                                subtitle: modelData.subtitle
                                progress: modelData.progress
                                completed: modelData.completed
                                moduleId: modelData.moduleKey
                                part: modelData.teil
                                imagePath: modelData.picture
                            }
                        }
                    }

                    Grid {
                        id: grid
                        objectName: "vkModuleHubGrid"
                        width: parent.width
                        visible: !root.isMobile
                        columns: root.columns
                        spacing: 16

                        readonly property real cellWidth: (width - (columns - 1) * spacing) / columns

                        Repeater {
                            model: root.isMobile ? [] : root.cards
                            onItemAdded: function(index, item) {
                                item.width = Qt.binding(function() { return grid.cellWidth; });
                                item.height = Qt.binding(function() { return grid.cellWidth / 0.85; });
                                item.icon = Qt.binding(function() { return root.pageData.icon; });
                                item.progressLabel = Qt.binding(function() { return root.pageData.progressLabel; });
                                item.showProgress = Qt.binding(function() { return root.pageData.showProgress; });
                                item.tapped.connect(function() { root.typeSelected(root.cards[index].typeId); });
                            }
                            VkModuleCard {
                                required property var modelData
                                objectName: "vkModuleCard_" + modelData.typeId
                                moduleId: modelData.moduleKey
                                title: modelData.title
                                subtitle: modelData.subtitle
                                progress: modelData.progress
                                completed: modelData.completed
                                imagePath: modelData.picture
                            }
                        }
                    }
                }
            }
        }
    }
}
