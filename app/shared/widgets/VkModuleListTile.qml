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
    implicitHeight: 110

    RowLayout {
        anchors.fill: parent
        spacing: 12

        VkModuleThumbnail {
            objectName: "vkModuleTileThumbnail"
            Layout.preferredWidth: 72
            Layout.fillHeight: true
            imagePath: root.imagePath
            moduleId: root.moduleId
            part: root.part
            radius: 8
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            Layout.rightMargin: 12
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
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
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Item { Layout.fillHeight: true }
            VkModuleProgressFooter {
                Layout.fillWidth: true
                visible: root.showProgress
                label: root.progressLabel
                progress: root.progress
                showProgress: true
            }
        }
    }
}
