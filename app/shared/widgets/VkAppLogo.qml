import QtQuick
import Vesk.Core

// The logo and the application's name in one row, as high as 5.5 % of the window (10 to 40).
// Without the image the name stands alone.
Row {
    id: root

    readonly property real logoHeight: Math.max(10, Math.min(40, 0.055 * (Window.height > 0 ? Window.height : 800)))

    property color color: VkTheme.palette.onSurface

    spacing: 8
    Accessible.role: Accessible.Graphic
    Accessible.name: "Kolvani"

    Image {
        id: image
        objectName: "vkAppLogoImage"
        anchors.verticalCenter: parent.verticalCenter
        height: root.logoHeight
        width: status === Image.Ready && implicitHeight > 0 ? implicitWidth * height / implicitHeight : 0
        visible: status === Image.Ready
        source: "qrc:/assets/images/logo.png"
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignLeft
        smooth: true
        mipmap: true
    }
    Text {
        objectName: "vkAppLogoName"
        anchors.verticalCenter: parent.verticalCenter
        text: "Kolvani"
        textFormat: Text.PlainText
        font.pixelSize: 16
        font.weight: Font.Bold
        color: root.color
        elide: Text.ElideRight
    }
}
