import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The card in which the learner writes: one multi-line field filling the card, scrolling when
// the text is longer. The text is the caller's: `text` sets it, `edited` reports each change.
Rectangle {
    id: root

    property string text
    property string hintText
    property bool enabled: true
    signal edited(string text)

    readonly property alias editor: field

    color: VkTheme.palette.surface
    radius: 16
    border.width: 1
    border.color: VkTheme.palette.outlineVariant

    onTextChanged: {
        if (field.text !== root.text)
            field.text = root.text;
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        anchors.margins: 4
        clip: true

        TextArea {
            id: field
            objectName: "writingTextField"
            // Sized by the scroll view to its width: a width bound to the view's available
            // width loops through the content's implicit size.
            text: root.text
            enabled: root.enabled
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            placeholderText: root.hintText
            placeholderTextColor: VkTheme.palette.onSurfaceVariant
            color: VkTheme.palette.primary
            selectByMouse: true
            font.pixelSize: 16
            padding: 12
            background: null
            Accessible.name: root.hintText
            onTextChanged: {
                if (text !== root.text)
                    root.edited(text);
            }
        }
    }
}
