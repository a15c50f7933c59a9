import QtQuick
import Vesk.Core

// A section heading of the lesson page.
Text {
    topPadding: 8
    textFormat: Text.PlainText
    font.pixelSize: 18
    font.weight: Font.Bold
    color: VkTheme.palette.onSurface
    wrapMode: Text.Wrap
}
