import QtQuick
import Vesk.Core
import Vesk.Ui

// Icon and message for a page with nothing to show, by `reason`; with `retryable` a retry
// button under them emits retry().
Item {
    id: root

    property int reason: EmptyStateReason.NoData
    property bool retryable: false

    signal retry()

    readonly property color reasonColor: reason === EmptyStateReason.NoData ? VkTheme.palette.onSurfaceVariant
                                                                          : VkTheme.palette.error

    implicitWidth: 360
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(root.width - 32, 520)
        spacing: 16

        VkIcon {
            objectName: "vkEmptyStateIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 60
            color: root.reasonColor
            icon: root.reason === EmptyStateReason.NoData ? "inbox"
                : root.reason === EmptyStateReason.NoConnection ? "wifi_off" : "error_outline"
        }

        Text {
            objectName: "vkEmptyStateMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: root.reasonColor
            text: root.reason === EmptyStateReason.NoData ? qsTrId("emptyStateNoData")
                : root.reason === EmptyStateReason.NoConnection ? qsTrId("emptyStateNoConnection")
                : qsTrId("emptyStateLoadFailed")
        }

        VkPrimaryButton {
            objectName: "vkEmptyStateRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.retryable
            label: qsTrId("emptyStateRetry")
            onClicked: root.retry()
        }
    }
}
