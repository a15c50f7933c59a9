import QtQuick
import Vesk.Ui

// A link under a field, at the form's right edge ("Forgot password?").
Item {
    id: root

    property string label
    property alias linkObjectName: link.objectName

    signal activated()

    implicitHeight: link.implicitHeight

    VkTertiaryButton {
        id: link
        anchors.right: parent.right
        label: root.label
        onClicked: root.activated()
    }
}
