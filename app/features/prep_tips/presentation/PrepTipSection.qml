import QtQuick
import Vesk.Core
import Vesk.Ui

// A heading over bulleted lines, each as written.
Column {
    id: root

    property string heading
    property var items: []

    spacing: 8

    Text {
        width: root.width
        text: root.heading
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.Bold
        color: VkTheme.palette.onSurface
        wrapMode: Text.Wrap
    }
    Repeater {
        model: root.items
        onItemAdded: function(index, item) {
            item.width = Qt.binding(function() { return root.width; });
        }
        delegate: Text {
            required property var modelData
            bottomPadding: 8
            text: "• " + modelData
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: VkTheme.palette.onSurface
            wrapMode: Text.Wrap
        }
    }
}
