import QtQuick
import Vesk

// The way out of a page that has nothing to offer: back to the page before it when there is one,
// otherwise to the home page. Hidden where "/" leads (the home page, or the introduction on a
// device that has not been through it), since "home" would come back to the same page.
VkSecondaryButton {
    id: wayBack
    objectName: "routerWayBack"

    readonly property var router: RootNavigator.router
    // Read again at every change of location: the page is created before it is on the stack.
    property bool canPop: false

    compact: true
    readonly property var startLocations: ["/", "/home", "/app-intro"]

    visible: router !== null && (canPop || startLocations.indexOf(router.currentLocation) < 0)
    leadingIcon: canPop ? "arrow_back" : "home"
    label: canPop ? qsTrId("routerGoBack") : qsTrId("routerGoHome")

    function readStack() {
        canPop = router !== null && router.canPop()
    }

    Component.onCompleted: readStack()
    Connections {
        target: wayBack.router
        function onLocationChanged() {
            wayBack.readStack()
        }
    }
    onClicked: {
        if (canPop)
            router.pop()
        else
            router.go("/")
    }
}
