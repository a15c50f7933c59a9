import QtQuick
import Vesk

// One card of the kit gallery: a title over its samples.
Rectangle {
    id: section

    property string title
    default property alias samples: body.data

    implicitHeight: heading.implicitHeight + body.implicitHeight + 56
    radius: 16
    color: VkTheme.palette.surfaceContainerLowest
    border.width: 1
    border.color: VkTheme.palette.outlineVariant

    Text {
        id: heading
        x: 20
        y: 18
        width: section.width - 40
        text: section.title
        textFormat: Text.PlainText
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: VkTheme.palette.onSurface
    }

    Column {
        id: body
        x: 20
        y: heading.y + heading.height + 18
        width: section.width - 40
        spacing: 14
    }
}
