import QtQuick
import Vesk.Core
import Vesk.Ui

// A quiet message in place of the tips: a title and, when there is one, a muted detail.
Column {
    id: root

    property string title
    property string detail
    readonly property real sideMargin: VkLayout.isMobile(Window.width) ? 16 : 24

    topPadding: 24
    bottomPadding: 24
    leftPadding: sideMargin
    rightPadding: sideMargin
    spacing: 16

    Text {
        objectName: "prepTipsMessageTitle"
        width: root.width - 2 * root.sideMargin
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: VkTheme.palette.onSurface
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "prepTipsMessageDetail"
        visible: root.detail !== ""
        width: root.width - 2 * root.sideMargin
        text: root.detail
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: VkTheme.palette.onSurfaceVariant
        wrapMode: Text.Wrap
    }
}
