import QtQuick
import Vesk.Core

// The form's title and, when there is one, its subtitle; aligned to the start in the wide
// two-pane layout, centred otherwise.
Column {
    id: root

    property string title
    property string subtitle
    property bool wide: false

    spacing: subtitleText.visible ? 8 : 0

    Text {
        objectName: "auth_form_header_title"
        width: root.width
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: root.wide ? Text.AlignLeft : Text.AlignHCenter
        color: VkTheme.palette.primary
        font.pixelSize: 32
        font.weight: 800
        font.letterSpacing: -0.5
        lineHeight: 1.12
    }
    Text {
        id: subtitleText
        objectName: "auth_form_header_subtitle"
        width: root.width
        visible: root.subtitle !== ""
        text: root.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: root.wide ? Text.AlignLeft : Text.AlignHCenter
        color: VkTheme.palette.onSurfaceVariant
        font.pixelSize: 16
        lineHeight: 1.45
    }
}
