import QtQuick
import Vesk

// The application's root: the router's pages inside the shell's frame, in the chosen language and
// theme, each page wrapped in the connectivity scope (the analytics consent banner comes with
// analytics).
Rectangle {
    id: root
    objectName: "veskRoot"
    anchors.fill: parent
    color: VkTheme.palette.scaffoldBackground

    Behavior on color {
        ColorAnimation {
            duration: 200
        }
    }

    VeskApp {
        id: app
    }

    VkConnectivityScope {
        id: pageWrapper
        objectName: "pageWrapper"
        anchors.fill: parent

        RouterView {
            id: routerView
            objectName: "routerView"
            anchors.fill: parent
            router: app.router
            shellFrame: Component {
                VkAppShell {}
            }
        }
    }

    // Over every page.
    VkSnackBarView {
        anchors.fill: parent
    }
}
