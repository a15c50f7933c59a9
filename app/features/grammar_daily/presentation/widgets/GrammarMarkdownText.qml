import QtQuick
import Vesk.Core
import Vesk.GrammarDaily

// Markdown of the backend shown selectable, with its tables; images are left out and links are
// plain words (GrammarDailyPages.richText), so the text never fetches or opens anything.
TextEdit {
    id: root

    property string markdown

    readOnly: true
    selectByMouse: true
    activeFocusOnPress: false
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.RichText
    text: GrammarDailyPages.richText(root.markdown)
    color: VkTheme.palette.onSurface
    selectionColor: VkTheme.palette.primaryContainer
    selectedTextColor: VkTheme.palette.onSurface
    font.pixelSize: 16
}
