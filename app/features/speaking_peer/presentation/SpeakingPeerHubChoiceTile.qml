import QtQuick
import Vesk.Core
import Vesk.Ui

// One choice of the peer hub on a phone: the picture, the title, two lines of description and
// the badge, and a chevron; the whole card is tappable.
VkModuleCardFrame {
    id: root

    property string title
    property string description
    property string badge
    property var imagePath: null

    implicitWidth: 320
    implicitHeight: Math.max(96, 10 + texts.implicitHeight + 10)

    VkModuleThumbnail {
        objectName: "speakingPeerHubTileThumbnail"
        width: 72
        height: parent.height
        imagePath: root.imagePath
        moduleId: "sprechen"
        radius: 8
    }

    Column {
        id: texts
        x: 72 + 12
        y: 10
        width: parent.width - x - 12 - chevron.width - 8
        spacing: 4

        Text {
            objectName: "speakingPeerHubTileTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.Bold
            color: VkTheme.palette.onSurface
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            objectName: "speakingPeerHubTileDescription"
            width: parent.width
            text: root.description
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: VkTheme.palette.onSurfaceVariant
            // Read whole: a cut description would hide what the choice does.
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "speakingPeerHubTileBadge"
            width: parent.width
            visible: root.badge.trim() !== ""
            text: root.badge
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: VkTheme.palette.primary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    VkIcon {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        icon: "chevron_right"
        size: 24
        color: VkTheme.palette.onSurfaceVariant
    }
}
