import QtQuick
import Vesk.Core
import Vesk.Ui

// A picture from an asset path ("assets/...") or a web address ("http://", "https://" in
// lower case). An empty path shows the fallback at once and loads nothing; a picture that
// cannot be shown shows `errorComponent`, or else the fallback icon on the placeholder colour.
Item {
    id: root

    property string path
    property int fillMode: Image.PreserveAspectCrop
    property int horizontalAlignment: Image.AlignHCenter
    property int verticalAlignment: Image.AlignVCenter
    property string fallbackIcon: "image"
    property real fallbackIconSize: 40
    property color placeholderColor: VkTheme.palette.surfaceContainerHighest
    property color fallbackIconColor: VkTheme.palette.onSurfaceVariant
    property Component errorComponent: null

    readonly property string trimmedPath: path.trim()
    readonly property bool isNetwork: VkAppImagePaths.isNetworkPath(trimmedPath)
    readonly property bool showsError: trimmedPath === "" || (isNetwork ? networkImage.failed : assetImage.failed)

    Component {
        id: loadingPlaceholder
        VkModuleImageLoadingPlaceholder {}
    }

    VkPlatformNetworkImage {
        id: networkImage
        anchors.fill: parent
        visible: root.isNetwork
        url: root.isNetwork ? root.trimmedPath : ""
        fillMode: root.fillMode
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: root.verticalAlignment
        loadingComponent: loadingPlaceholder
    }

    VkModuleAssetImage {
        id: assetImage
        anchors.fill: parent
        visible: !root.isNetwork && root.trimmedPath !== ""
        path: root.isNetwork ? "" : root.trimmedPath
        fillMode: root.fillMode
        loadingComponent: loadingPlaceholder
    }

    VkModuleImageErrorPlaceholder {
        anchors.fill: parent
        visible: root.showsError && !root.errorComponent
        color: root.placeholderColor
        icon: root.fallbackIcon
        iconSize: root.fallbackIconSize
        iconColor: root.fallbackIconColor
    }

    Loader {
        anchors.fill: parent
        active: root.showsError && root.errorComponent !== null
        sourceComponent: root.errorComponent
    }
}
