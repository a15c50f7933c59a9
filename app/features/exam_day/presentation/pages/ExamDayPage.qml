pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.ExamDay

// The exam day's hub: the sessions the learner's centre admitted them to, each with the one
// action that fits (start, continue, view the result), and the way to the exam notifications.
// Pulling the list down reads it again.
Rectangle {
    id: page
    objectName: "examDayPage"

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real sideInset: VkLayout.isMobile(layoutWidth) ? 16 : 24
    readonly property int columns: hub.columnsFor(layoutWidth)
    readonly property real pullThreshold: 72

    color: VkTheme.palette.scaffoldBackground

    ExamDayPageController {
        id: hub
        objectName: "examDayPageController"
    }

    VkSpinner {
        objectName: "examDayLoading"
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: hub.loading
        color: VkTheme.palette.primary
    }

    ExamDayErrorView {
        objectName: "examDayError"
        anchors.fill: parent
        visible: hub.hasError
        message: VkTexts.of(hub.errorKey)
        retryLabel: qsTrId("examDayRetry")
        onRetry: hub.retry()
    }

    ExamDayPullList {
        id: scroll
        objectName: "examDayScroll"
        anchors.fill: parent
        visible: !hub.loading && !hub.hasError
        pullThreshold: page.pullThreshold
        refreshing: hub.refreshing
        onRefreshRequested: hub.refresh()

        Column {
            id: content
            width: scroll.width

            Item {
                width: parent.width
                height: header.height + 32

                Column {
                    id: header
                    x: page.sideInset
                    y: 16
                    width: parent.width - 2 * page.sideInset

                    Item {
                        width: parent.width
                        height: Math.max(centre.height, bell.height)

                        Text {
                            id: centre
                            objectName: "examDayCentreLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - bell.width - 8
                            text: qsTrId("examDayCentreLabel").toUpperCase()
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            font.letterSpacing: 0.8
                            color: VkTheme.palette.onSurfaceVariant
                        }

                        Item {
                            id: bell
                            objectName: "examDayNotificationsButton"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 44
                            height: 44

                            VkIcon {
                                anchors.centerIn: parent
                                icon: "notifications"
                                size: 24
                                color: VkTheme.palette.onSurface
                                interactive: true
                                tooltip: qsTrId("examDayNotificationsTooltip")
                                tapAction: function() { hub.openNotifications(); }
                            }

                            Rectangle {
                                objectName: "examDayUnreadBadge"
                                visible: hub.unreadCount > 0
                                x: parent.width - width - 2
                                y: 2
                                width: Math.max(18, badgeText.implicitWidth + 8)
                                height: 18
                                radius: 9
                                color: VkTheme.palette.error

                                Text {
                                    id: badgeText
                                    objectName: "examDayUnreadCount"
                                    anchors.centerIn: parent
                                    text: String(hub.unreadCount)
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    font.weight: Font.Bold
                                    color: VkTheme.palette.onError
                                }
                            }
                        }
                    }

                    Item { width: 1; height: 4 }

                    Text {
                        objectName: "examDayTitle"
                        width: parent.width
                        text: qsTrId("examDayTitle")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 24
                        font.weight: Font.Bold
                        color: VkTheme.palette.primary
                    }

                    Item { width: 1; height: 8 }

                    Text {
                        objectName: "examDaySubtitle"
                        width: parent.width
                        text: qsTrId("examDaySubtitle")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        color: VkTheme.palette.onSurfaceVariant
                    }
                }
            }

            // Nothing planned: the empty state fills the rest of the screen.
            Item {
                objectName: "examDayEmpty"
                visible: hub.cards.length === 0
                width: parent.width
                height: Math.max(emptyColumn.height + 48, scroll.height - header.height - 32)

                Column {
                    id: emptyColumn
                    anchors.centerIn: parent
                    width: parent.width - 2 * page.sideInset
                    spacing: 0

                    VkIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        icon: "inbox"
                        size: 60
                        color: Qt.rgba(VkTheme.palette.onSurfaceVariant.r, VkTheme.palette.onSurfaceVariant.g,
                                       VkTheme.palette.onSurfaceVariant.b, 0.55)
                    }
                    Item { width: 1; height: 16 }
                    Text {
                        objectName: "examDayEmptyTitle"
                        width: parent.width
                        text: qsTrId("examDayEmptyTitle")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        color: VkTheme.palette.onSurface
                    }
                    Item { width: 1; height: 8 }
                    Text {
                        objectName: "examDayEmptyHint"
                        width: parent.width
                        text: qsTrId("examDayEmptyHint")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 14
                        color: VkTheme.palette.onSurfaceVariant
                    }
                }
            }

            // One column under 600 px; a grid of 2 or 3 whose cells are 1.05 times as wide as high.
            Item {
                id: listArea
                visible: hub.cards.length > 0
                width: parent.width
                height: grid.height + 24

                readonly property real cellWidth: (width - 2 * page.sideInset - (page.columns - 1) * 16) / page.columns

                Flow {
                    id: grid
                    objectName: "examDaySessions"
                    x: page.sideInset
                    width: parent.width - 2 * page.sideInset
                    spacing: 16

                    Repeater {
                        model: hub.cards
                        delegate: ExamDaySessionCard {
                            required property var modelData
                            required property int index
                            objectName: "examDaySession_" + index
                            session: modelData
                            width: listArea.cellWidth
                            fill: page.columns > 1
                            height: fill ? Math.max(listArea.cellWidth / 1.05, implicitHeight) : implicitHeight
                            busy: hub.openingSessionId !== "" && hub.openingSessionId === modelData.sessionId
                            onOpenRequested: hub.open(modelData.sessionId)
                            onResultRequested: hub.openResult(modelData.attemptId)
                        }
                    }
                }
            }
        }
    }
}
