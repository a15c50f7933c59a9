import QtQuick
import Vesk

// The application's root: the router's pages inside the shell's frame, in the chosen language and
// theme, each page wrapped in the connectivity scope, with the analytics consent banner standing
// over the bottom centre of every page while the learner has not chosen. The page keeps its whole
// height: a banner that comes and goes does not move or squeeze it.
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
            // The shell inside the product tour's host, whose overlay shows the tour over it.
            shellFrame: Component {
                ProductTourShowcaseHost {}
            }
        }

        AnalyticsConsentBanner {
            id: consentBanner
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: implicitHeight
        }
    }

    // Over every page.
    VkSnackBarView {
        anchors.fill: parent
    }
}
