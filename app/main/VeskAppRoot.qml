import QtQuick
import Vesk

// The application's root: the router's pages inside the shell's frame, in the chosen language and
// theme, each page wrapped in the connectivity scope, with the analytics consent banner at the
// bottom of every page while the learner has not chosen.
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
            anchors.top: parent.top
            anchors.bottom: consentBanner.top
            width: parent.width
            router: app.router
            shellFrame: Component {
                VkAppShell {}
            }
        }

        AnalyticsConsentBanner {
            id: consentBanner
            anchors.bottom: parent.bottom
            width: parent.width
            height: implicitHeight
        }
    }

    // Over every page.
    VkSnackBarView {
        anchors.fill: parent
    }
}
