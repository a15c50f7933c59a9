import QtQuick
import Vesk.Core

// One turn of the conversation: the speaker's round avatar and a bubble that wraps the text. The
// lower corner on the speaker's side is the sharp one; the examiner's bubble is light and
// outlined, the learner's filled with the primary colour.
Item {
    id: root

    property string avatarText
    property string text
    property bool fromExaminer: true

    implicitHeight: Math.max(avatar.height, bubble.height)

    Rectangle {
        id: avatar
        x: root.fromExaminer ? 0 : root.width - width
        width: 32
        height: 32
        radius: 16
        color: root.fromExaminer ? VkTheme.palette.primaryContainer : VkTheme.palette.primary
        Text {
            anchors.centerIn: parent
            text: root.avatarText
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Bold
            color: root.fromExaminer ? VkTheme.palette.onPrimaryContainer : VkTheme.palette.onPrimary
        }
    }

    Item {
        id: bubble
        x: root.fromExaminer ? avatar.width + 12 : 0
        width: root.width - avatar.width - 12
        height: message.implicitHeight + 20

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: root.fromExaminer ? VkTheme.palette.surface : VkTheme.palette.primary
            border.width: root.fromExaminer ? 1 : 0
            border.color: VkTheme.palette.outlineVariant
        }
        // The sharp lower corner on the speaker's side.
        Rectangle {
            width: 12
            height: 12
            x: root.fromExaminer ? 0 : parent.width - width
            y: parent.height - height
            radius: 4
            color: root.fromExaminer ? VkTheme.palette.surface : VkTheme.palette.primary
            border.width: root.fromExaminer ? 1 : 0
            border.color: VkTheme.palette.outlineVariant
        }
        // Covers the inner border lines of the corner piece.
        Rectangle {
            x: root.fromExaminer ? 1 : parent.width - 13
            y: parent.height - 13
            width: 12
            height: 12
            color: root.fromExaminer ? VkTheme.palette.surface : VkTheme.palette.primary
            visible: root.fromExaminer
        }
        Text {
            id: message
            objectName: "speakingThreadBubbleText"
            x: 12
            y: 10
            width: parent.width - 24
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: root.fromExaminer ? VkTheme.palette.primary : VkTheme.palette.onPrimary
        }
    }
}
