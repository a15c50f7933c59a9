import QtQuick
import Vesk.Core
import Vesk.Ui

// The progress row of module cards and tiles: the label and "<progress>%" over a bar 4 high;
// without `showProgress` the label alone.
Item {
    id: root

    property string label
    property int progress: 0
    property bool showProgress: false
    property color barColor: VkTheme.palette.primary

    readonly property int percent: VkModulePages.progressPercent(progress)

    implicitWidth: 200
    implicitHeight: labelText.implicitHeight + (showProgress ? 8 : 0)

    Text {
        id: labelText
        objectName: "vkModuleProgressLabel"
        anchors.left: parent.left
        anchors.right: root.showProgress ? percentText.left : parent.right
        anchors.rightMargin: root.showProgress ? 8 : 0
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: VkTheme.palette.onSurfaceVariant
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    Text {
        id: percentText
        objectName: "vkModuleProgressPercent"
        anchors.right: parent.right
        visible: root.showProgress
        text: root.percent + "%"
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: VkTheme.palette.onSurface
    }

    Rectangle {
        objectName: "vkModuleProgressBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 4
        visible: root.showProgress
        radius: 2
        color: VkTheme.palette.surfaceContainerHighest

        Rectangle {
            width: parent.width * Math.max(0, Math.min(1, root.percent / 100))
            height: parent.height
            radius: 2
            color: root.barColor
        }
    }
}
