import QtQuick
import Vesk.Core
import Vesk.Ui

// The app bar of the module pages: a back arrow that emits back() and an optional title.
Item {
    id: root

    property string title

    signal back()

    implicitHeight: 56

    VkIcon {
        id: backIcon
        objectName: "vkModuleBack"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        icon: "arrow_back"
        size: 24
        interactive: true
        tapAction: function() { root.back(); }
        Accessible.name: "back"
    }

    Text {
        objectName: "vkModuleAppBarTitle"
        anchors.left: backIcon.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: root.title !== ""
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: VkTheme.palette.onSurface
        elide: Text.ElideRight
    }
}
