import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core

// The way out of a page that has nothing to offer: back to the page before it when there is one,
// otherwise to the home page. Hidden where "/" leads (the home page, or the introduction on a
// device that has not been through it), since "home" would come back to the same page. Drawn here
// rather than with the kit's buttons: the router's own pages stand below the widget layer.
Button {
    id: wayBack
    objectName: "routerWayBack"

    readonly property var router: RootNavigator.router
    readonly property var startLocations: ["/", "/home", "/app-intro"]
    // Read again at every change of location: the page is created before it is on the stack.
    property bool canPop: false
    readonly property string label: canPop ? qsTrId("routerGoBack") : qsTrId("routerGoHome")

    function readStack() {
        canPop = router !== null && router.canPop()
    }

    visible: router !== null && (canPop || startLocations.indexOf(router.currentLocation) < 0)
    implicitHeight: 48
    leftPadding: 24
    rightPadding: 24
    text: label
    Accessible.name: label
    font.pixelSize: 15
    font.weight: Font.DemiBold

    contentItem: Text {
        text: wayBack.text
        font: wayBack.font
        color: VkTheme.palette.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 16
        color: wayBack.pressed ? VkTheme.withAlpha(VkTheme.palette.primary, 0.12) : "transparent"
        border.width: 1
        border.color: VkTheme.palette.primary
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
