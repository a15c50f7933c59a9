import QtQuick
import Vesk.Core
import Vesk.Ui

// The frame of the account pages under the settings: narrower than 900 an app bar with the back
// arrow and the title; from 900 the arrow and the title open the scrolling list instead. The list
// is centred and at most 600 wide.
Item {
    id: root

    property string title
    default property alias content: body.data
    readonly property bool wide: Window.width >= 900

    function back() {
        const router = RootNavigator.router;
        if (!router)
            return;
        if (router.canPop())
            router.pop();
        else
            router.goNamed("reglages");
    }

    Rectangle {
        anchors.fill: parent
        color: VkTheme.palette.surface
    }

    VkModuleAppBar {
        id: appBar
        objectName: "settingsSubpageAppBar"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !root.wide
        height: visible ? implicitHeight : 0
        title: root.title
        onBack: root.back()
    }

    VkScrollableContent {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        padding: 16

        Column {
            width: Math.min(parent.width, 600)
            anchors.horizontalCenter: parent.horizontalCenter

            Row {
                objectName: "settingsSubpageHeading"
                visible: root.wide
                width: parent.width
                spacing: 12
                bottomPadding: 16

                VkIcon {
                    objectName: "settingsSubpageBack"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "arrow_back"
                    size: 24
                    interactive: true
                    tapAction: function() { root.back(); }
                    Accessible.name: "back"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 48
                    text: root.title
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    font.weight: Font.Bold
                    color: VkTheme.palette.onSurface
                    elide: Text.ElideRight
                }
            }

            Item {
                id: body
                width: parent.width
                height: childrenRect.height
            }
        }
    }
}
