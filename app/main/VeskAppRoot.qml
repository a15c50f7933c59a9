import QtQuick
import Vesk

// The application's root: the router's pages inside the shell's frame, in the chosen language.
Item {
    id: root
    objectName: "veskRoot"
    anchors.fill: parent

    VeskApp {
        id: app
    }

    // Every page the router shows sits in this wrapper (connectivity banner and consent banner
    // come with the UI kit and analytics).
    Item {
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
}
