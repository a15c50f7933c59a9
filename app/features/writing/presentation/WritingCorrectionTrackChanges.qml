import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Writing

// The tracked changes of a correction in a card: kept words, deleted ones struck through on a
// red ground, inserted ones in brackets. The rich text is built, escaped, in C++.
Rectangle {
    id: root

    property var result

    height: changes.implicitHeight + 32
    radius: 16
    color: VkTheme.palette.surfaceContainerLow
    border.width: 1
    border.color: VkTheme.palette.outlineVariant

    TextEdit {
        id: changes
        objectName: "writingResultTrackChangesText"
        x: 16
        y: 16
        width: parent.width - 32
        textFormat: TextEdit.RichText
        text: WritingResultRules.trackChangesMarkup(root.result, VkTheme.palette.primary, VkTheme.palette.error,
                                                    VkTheme.withAlpha(VkTheme.palette.errorContainer, 0.35),
                                                    root.color)
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        font.pixelSize: 15
        selectionColor: VkTheme.withAlpha(VkTheme.palette.primary, 0.3)
    }
}
