import QtQuick
import Vesk.Core
import Vesk.Ui

// A module or Teil card for wide layouts: the picture over the texts, with the progress
// footer. Only a web picture or one of the bundled module pictures is loaded; anything else
// shows `icon`.
VkModuleCardFrame {
    id: root

    property string moduleId
    property string title
    property string subtitle
    property int progress: 0
    property string icon: "image"
    property color progressColor: VkTheme.palette.primary
    property string progressLabel
    // Null: the module's cover picture; empty: none.
    property var imagePath: null
    property bool completed: false
    property bool showProgress: false
    // Lines the title may take before it is cut short: a card without a subtitle gives the title
    // the subtitle's room too.
    property int titleLines: subtitle.trim() === "" ? 1 + subtitleLines : 1
    // Lines the subtitle may take before it is cut short.
    property int subtitleLines: 2

    readonly property string shownImagePath: VkModulePages.cardImagePath(imagePath, moduleId)

    implicitWidth: 240
    implicitHeight: 220

    // The picture in the upper half, the texts in the lower half.
    Item {
        id: picture
        width: parent.width
        height: parent.height / 2

        VkAppImage {
            objectName: "vkModuleCardImage"
            anchors.fill: parent
            path: root.shownImagePath
            fallbackIcon: root.icon
            fallbackIconSize: 60
        }

        VkIcon {
            objectName: "vkModuleCardCompleted"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            visible: root.completed
            icon: "check_circle"
            size: 20
            color: VkTheme.palette.primary
        }
    }

    Item {
        anchors.top: picture.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12

        Column {
            width: parent.width
            spacing: 4

            Text {
                objectName: "vkModuleCardTitle"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
                wrapMode: root.titleLines > 1 ? Text.Wrap : Text.NoWrap
                maximumLineCount: root.titleLines
                elide: Text.ElideRight
            }
            Text {
                objectName: "vkModuleCardSubtitle"
                width: parent.width
                text: root.subtitle
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.Wrap
                maximumLineCount: root.subtitleLines
                elide: Text.ElideRight
            }
        }

        VkModuleProgressFooter {
            anchors.bottom: parent.bottom
            width: parent.width
            label: root.progressLabel
            progress: root.progress
            showProgress: root.showProgress
            barColor: root.progressColor
        }
    }
}
