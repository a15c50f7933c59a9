import QtQuick
import Vesk.Core

// A reviewed gap: the learner's choice on a chip coloured by the verdict. Right: the choice.
// Wrong: the choice struck through, then the correct word. Unanswered (or a choice whose text is
// gone): the placeholder, then the correct word when there is one.
Rectangle {
    id: root

    property bool isCorrect: false
    property string selectedText
    property string correctText
    property string placeholder: "—"
    // The width the chip may take before its two texts wrap.
    property real maxWidth: 400

    readonly property bool showsSelected: selectedText !== "" && (isCorrect || correctText !== "")
    readonly property color verdictColor: isCorrect ? VkTheme.palette.primary : VkTheme.palette.error
    readonly property color fillColor: {
        const container = isCorrect ? VkTheme.palette.primaryContainer : VkTheme.palette.errorContainer;
        return VkTheme.withAlpha(container.a > 0 ? container : verdictColor, 0.85);
    }

    implicitWidth: Math.min(flow.implicitWidth, maxWidth - 16) + 16
    implicitHeight: flow.height + 6
    width: implicitWidth
    height: implicitHeight
    radius: 8
    border.width: 1
    border.color: verdictColor
    color: fillColor

    Flow {
        id: flow
        x: 8
        y: 3
        width: root.maxWidth - 16
        spacing: 6
        readonly property real implicitWidth: first.implicitWidth + (second.visible ? spacing + second.implicitWidth : 0)

        Text {
            id: first
            objectName: "luckentextChipFirst"
            text: root.showsSelected ? root.selectedText : root.placeholder
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: root.showsSelected && root.isCorrect ? Font.DemiBold : Font.Normal
            font.strikeout: root.showsSelected && !root.isCorrect
            color: root.showsSelected && root.isCorrect ? VkTheme.palette.primary : VkTheme.palette.error
        }
        Text {
            id: second
            objectName: "luckentextChipCorrect"
            visible: !(root.showsSelected && root.isCorrect) && root.correctText !== ""
            text: root.correctText
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.Bold
            color: VkTheme.palette.primary
        }
    }
}
