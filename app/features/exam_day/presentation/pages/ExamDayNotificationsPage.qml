pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.ExamDay

// The learner's exam notifications, newest as the server orders them: unread ones with a dot
// and a bold title. Tapping one marks it read and opens the result or the exam-day hub.
Rectangle {
    id: page
    objectName: "examDayNotificationsPage"

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real sideInset: VkLayout.isMobile(layoutWidth) ? 16 : 24

    color: VkTheme.palette.scaffoldBackground

    ExamDayNotificationsPageController {
        id: notices
        objectName: "examDayNotificationsPageController"
    }

    VkModuleAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        // The button moves under the title when both do not fit side by side.
        readonly property bool showMarkAll: notices.unreadCount > 0
        readonly property bool stacked: showMarkAll
            && barTitle.implicitWidth + markAll.implicitWidth + 64 + 16 + 8 > width
        height: Math.max(56, stacked ? barTitle.height + markAll.height + 16 : barTitle.height + 16)
        onBack: notices.leave()

        Text {
            id: barTitle
            objectName: "examDayNotificationsTitle"
            x: 64
            y: bar.stacked ? 8 : (bar.height - height) / 2
            width: parent.width - x - 16 - (bar.showMarkAll && !bar.stacked ? markAll.width + 8 : 0)
            text: qsTrId("examDayNotificationsTitle")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }

        VkTertiaryButton {
            id: markAll
            objectName: "examDayMarkAllRead"
            visible: bar.showMarkAll
            width: Math.min(implicitWidth, bar.width - (bar.stacked ? 64 : 0) - 16)
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: bar.stacked ? barTitle.y + barTitle.height : (bar.height - height) / 2
            label: qsTrId("examDayMarkAllRead")
            onClicked: notices.markAllRead()
        }
    }

    VkSpinner {
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: notices.loading
        color: VkTheme.palette.primary
    }

    ExamDayErrorView {
        objectName: "examDayNotificationsError"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: notices.hasError
        message: VkTexts.of(notices.errorKey)
        retryLabel: qsTrId("examDayRetry")
        onRetry: notices.retry()
    }

    Text {
        objectName: "examDayNotificationsEmpty"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        anchors.margins: page.sideInset
        visible: !notices.loading && !notices.hasError && notices.items.length === 0
        text: qsTrId("examDayNoNotifications")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 16
        color: VkTheme.palette.onSurfaceVariant
    }

    VkScrollableContent {
        objectName: "examDayNotificationsScroll"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: !notices.loading && !notices.hasError && notices.items.length > 0

        Column {
            x: page.sideInset
            width: page.width - 2 * page.sideInset
            topPadding: 16
            bottomPadding: 16
            spacing: 8

            Repeater {
                model: notices.items
                delegate: ExamDayCard {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "examDayNotification_" + index
                    width: page.width - 2 * page.sideInset
                    tapAction: function() { notices.open(card.index); }

                    Row {
                        width: parent.width
                        spacing: 12

                        Rectangle {
                            objectName: "examDayNotificationDot"
                            y: 6
                            width: 8
                            height: 8
                            radius: 4
                            color: VkTheme.palette.primary
                            // A read item keeps the dot's room, so that the titles line up.
                            opacity: card.modelData.unread ? 1 : 0
                        }
                        Column {
                            width: parent.width - 20
                            spacing: 4

                            Text {
                                objectName: "examDayNotificationTitle"
                                width: parent.width
                                text: VkTexts.of(card.modelData.title)
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 15
                                font.weight: card.modelData.unread ? Font.Bold : Font.Medium
                                color: VkTheme.palette.onSurface
                            }
                            Text {
                                objectName: "examDayNotificationSubtitle"
                                width: parent.width
                                visible: !card.modelData.subtitle.isEmpty
                                text: VkTexts.of(card.modelData.subtitle)
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 12
                                color: VkTheme.palette.onSurfaceVariant
                            }
                        }
                    }
                }
            }
        }
    }
}
