import QtQuick
import Vesk.Core
import Vesk.Ui

// A gap sentence: each "___" in the prompt is a blank chip holding "…"; the typed answer stays
// in the field below. A prompt without the marker is plain text.
Flow {
    id: root

    property string prompt

    // Text pieces with a blank between each two: {blank, text}.
    readonly property var segments: {
        const pieces = prompt.split("___");
        const list = [];
        for (let i = 0; i < pieces.length; ++i) {
            if (i > 0)
                list.push({ blank: true, text: "" });
            list.push({ blank: false, text: pieces[i] });
        }
        return list;
    }

    spacing: 0

    Repeater {
        model: root.segments
        onItemAdded: function(index, item) {
            item.maximumWidth = Qt.binding(function() { return root.width; });
        }
        Item {
            id: piece
            required property var modelData
            property real maximumWidth: 0
            readonly property bool isBlank: modelData.blank
            width: isBlank ? chip.width + 8 : wordsRow.width
            height: isBlank ? Math.max(chip.height, 34) : wordsRow.height

            Rectangle {
                id: chip
                objectName: "grammarBlankChip"
                visible: piece.isBlank
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(48, ellipsis.implicitWidth + 16)
                height: ellipsis.implicitHeight + 4
                radius: 8
                color: VkTheme.withAlpha(VkTheme.palette.primaryContainer, 0.35)
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 2
                    color: VkTheme.palette.primary
                }
                Text {
                    id: ellipsis
                    anchors.centerIn: parent
                    text: "…"
                    textFormat: Text.PlainText
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.primary
                }
            }

            Text {
                id: wordsRow
                objectName: "grammarPromptPiece"
                visible: !piece.isBlank
                width: Math.min(implicitWidth, piece.maximumWidth)
                text: piece.modelData.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 22
                font.weight: Font.Medium
                lineHeight: 1.3
                color: VkTheme.palette.onSurface
            }
        }
    }
}
