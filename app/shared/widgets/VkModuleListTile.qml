import QtQuick
import QtQuick.Layouts
import Vesk.Core
import Vesk.Ui

// A module or Teil row for phones: a thumbnail beside the title, subtitle and progress.
VkModuleCardFrame {
    id: root

    property string title
    property string subtitle
    property int progress: 0
    property string progressLabel
    // Text or null for each of the three.
    property var moduleId: null
    property var part: null
    property var imagePath: null
    property bool completed: false
    property bool showProgress: false

    implicitWidth: 320
    // 110 high, or taller when the title, a two-line subtitle and the progress need more: the texts
    // never run into each other. Positioners rather than layouts here: their heights follow the
    // wrapped texts, which a layout's implicit height did not (Qt 6.4).
    implicitHeight: Math.max(110, 10 + texts.implicitHeight + (footer.visible ? 8 + footer.implicitHeight : 0) + 10)

    VkModuleThumbnail {
        objectName: "vkModuleTileThumbnail"
        width: 72
        height: parent.height
        imagePath: root.imagePath
        moduleId: root.moduleId
        part: root.part
        radius: 8
    }

    Column {
        id: texts
        x: 72 + 12
        y: 10
        width: parent.width - x - 12
        spacing: 4

        RowLayout {
            width: parent.width
            Text {
                objectName: "vkModuleTileTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            VkIcon {
                objectName: "vkModuleTileCompleted"
                visible: root.completed
                icon: "check_circle"
                size: 20
                color: VkTheme.palette.primary
            }
        }
        Text {
            objectName: "vkModuleTileSubtitle"
            width: parent.width
            text: root.subtitle
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: VkTheme.palette.onSurfaceVariant
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    VkModuleProgressFooter {
        id: footer
        x: texts.x
        width: texts.width
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        visible: root.showProgress
        label: root.progressLabel
        progress: root.progress
        showProgress: true
    }
}
