import QtQuick
import Vesk.Ui

// Wraps a page body and shows a banner above it while the device is offline, and for 3 s
// after the connection returns. The banner area opens and closes over 250 ms.
Item {
    id: root

    readonly property int shownBanner: banner.banner
    // The banner's controller, for tests and the kit gallery.
    readonly property alias controller: banner
    default property alias content: body.data

    // The last banner shown, kept while the area closes.
    property int lastBanner: VkConnectivityBanner.Offline

    VkConnectivityBanner {
        id: banner
        objectName: "vkConnectivityBanner"
        onBannerChanged: {
            if (banner.banner !== VkConnectivityBanner.None)
                root.lastBanner = banner.banner;
        }
        Component.onCompleted: {
            if (banner.banner !== VkConnectivityBanner.None)
                root.lastBanner = banner.banner;
        }
    }

    Item {
        id: bannerArea
        objectName: "vkConnectivityBannerArea"
        width: root.width
        height: banner.banner === VkConnectivityBanner.None ? 0 : bar.implicitHeight
        clip: true

        Behavior on height {
            NumberAnimation {
                duration: 250
                easing.type: Easing.OutCubic
            }
        }

        VkConnectivityBannerBar {
            id: bar
            objectName: "vkConnectivityBannerBar"
            width: parent.width
            height: implicitHeight
            anchors.bottom: parent.bottom
            visible: bannerArea.height > 0
            offline: root.lastBanner === VkConnectivityBanner.Offline
        }
    }

    Item {
        id: body
        anchors.top: bannerArea.bottom
        anchors.bottom: root.bottom
        width: root.width
    }
}
