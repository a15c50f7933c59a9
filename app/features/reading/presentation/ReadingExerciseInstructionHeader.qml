import QtQuick
import Vesk.Core
import Vesk.Reading

// The instruction above a Teil's panes, with the caution note in italics below it; nothing
// (no height) when both are blank.
Column {
    id: root

    property string instruction
    property string cautionNote

    readonly property bool hasInstruction: !ReadingPaneRules.isBlank(instruction)
    readonly property bool hasCautionNote: !ReadingPaneRules.isBlank(cautionNote)

    visible: hasInstruction || hasCautionNote
    height: visible ? implicitHeight : 0
    spacing: hasInstruction && hasCautionNote ? 8 : 0

    Text {
        objectName: "readingHeaderInstruction"
        visible: root.hasInstruction
        width: root.width
        text: root.instruction
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 16
        color: VkTheme.palette.onSurface
    }

    Text {
        objectName: "readingHeaderCaution"
        visible: root.hasCautionNote
        width: root.width
        text: root.cautionNote
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 14
        font.italic: true
        color: VkTheme.palette.onSurfaceVariant
    }
}
