import QtQuick

// A picture from the network, filling its space: the loading component while it loads, the
// picture once loaded, the error component on any failure.
Item {
    id: root

    property url url
    property Component errorComponent
    property Component loadingComponent
    property int fillMode: Image.PreserveAspectCrop
    property int horizontalAlignment: Image.AlignHCenter
    property int verticalAlignment: Image.AlignVCenter

    readonly property bool ready: image.status === Image.Ready
    readonly property bool loading: image.status === Image.Loading
    readonly property bool failed: !ready && !loading

    Image {
        id: image
        objectName: "vkNetworkImage"
        anchors.fill: parent
        source: root.url
        fillMode: root.fillMode
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: root.verticalAlignment
        asynchronous: true
        visible: root.ready
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.ready ? null : root.loading ? root.loadingComponent : root.errorComponent
    }
}
