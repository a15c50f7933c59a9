import QtQuick
import Vesk.Core
import Vesk.Ui

// A small module picture clipped to `radius`. A web picture that fails shows the module's own
// asset picture; anything else that cannot be shown shows the image icon.
Item {
    id: root

    // Text or null for each of the three.
    property var imagePath: null
    property var moduleId: null
    property var part: null
    property real radius: 8
    // The colour behind the thumbnail, painted into the rounded corners.
    property color backdropColor: VkTheme.palette.surface

    readonly property string resolvedPath: VkModulePages.imagePath(imagePath, moduleId, part)
    readonly property var fallbackAsset: VkModulePages.fallbackAsset(moduleId, part)
    readonly property bool fallsBackToAsset: VkAppImagePaths.isNetworkPath(resolvedPath)
                                             && typeof fallbackAsset === "string" && fallbackAsset !== resolvedPath

    implicitWidth: 72
    implicitHeight: 110

    Component {
        id: nothing
        Item {}
    }

    // Under the picture: shown when a web picture fails and the module has an asset picture.
    VkModuleAssetImage {
        objectName: "vkThumbnailAssetFallback"
        anchors.fill: parent
        visible: root.fallsBackToAsset && image.showsError
        path: visible && typeof root.fallbackAsset === "string" ? root.fallbackAsset : ""
        errorComponent: VkModuleImageErrorPlaceholder {}
        loadingComponent: VkModuleImageLoadingPlaceholder {}
    }

    VkAppImage {
        id: image
        objectName: "vkThumbnailImage"
        anchors.fill: parent
        path: root.resolvedPath
        fallbackIcon: "image"
        fallbackIconSize: 40
        errorComponent: root.fallsBackToAsset ? nothing : null
    }

    VkRoundedCornerMask {
        anchors.fill: parent
        radius: root.radius
        color: root.backdropColor
    }
}
