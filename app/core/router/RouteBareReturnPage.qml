import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core

// A result route reached without usable arguments: only a back arrow to the module's hub.
Rectangle {
    id: page
    objectName: "routeBareReturnPage"

    property string targetRouteName

    color: "#F6F7FB"

    RoundButton {
        objectName: "bareReturnBackButton"
        anchors.centerIn: parent
        width: 56
        height: 56
        text: "\u2190"
        font.pixelSize: 26
        Accessible.name: page.targetRouteName
        onClicked: {
            if (RootNavigator.router)
                RootNavigator.router.goNamed(page.targetRouteName)
        }
    }
}
