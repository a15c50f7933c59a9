import QtQuick
import Vesk.Core

// The title of a settings section, in upper case, small and muted.
Text {
    property string title

    text: title.toLocaleUpperCase()
    textFormat: Text.PlainText
    leftPadding: 4
    topPadding: 8
    font.pixelSize: 12
    font.weight: Font.DemiBold
    font.letterSpacing: 0.8
    color: VkTheme.palette.onSurfaceVariant
    elide: Text.ElideRight
}
