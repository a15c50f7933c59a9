import QtQuick
import Vesk.Ui

// A picture bundled with the app ("assets/..."), filling its space. It shows the loading
// component until the picture is ready and the error component when the path names no
// bundled picture or it cannot be decoded.
Item {
    id: root

    property string path
    property Component errorComponent
    property Component loadingComponent
    property int fillMode: Image.PreserveAspectCrop

    readonly property string source: VkAppImagePaths.assetUrl(path)
    readonly property bool failed: source === "" || image.status === Image.Error
    readonly property bool ready: image.status === Image.Ready

    Image {
        id: image
        objectName: "vkAssetImage"
        anchors.fill: parent
        source: root.source
        fillMode: root.fillMode
        asynchronous: true
        visible: root.ready
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.failed ? root.errorComponent : root.ready ? null : root.loadingComponent
    }
}
