import QtQuick
import Vesk.Core
import Vesk.Ui

// A page for a track whose backend is not there yet: an app bar with the way back, and in the
// middle the track's icon, "coming soon", what will come and a back button.
Rectangle {
    id: root

    property string title
    property string icon
    property string message

    signal back()

    color: VkTheme.palette.scaffoldBackground

    VkModuleAppBar {
        id: bar
        objectName: "enrichStubAppBar"
        width: parent.width
        title: root.title
        onBack: root.back()
    }

    VkScrollableContent {
        id: scroll
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Item {
            id: holder
            readonly property real sideMargin: VkLayout.isMobile(Window.width) ? 16 : 24
            width: scroll.width
            height: Math.max(scroll.height, content.implicitHeight + 48)

            Column {
                id: content
                anchors.centerIn: parent
                width: Math.min(holder.width - 2 * holder.sideMargin, 480)
                spacing: 16

                VkIcon {
                    objectName: "enrichStubIcon"
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: root.icon
                    size: 48
                    color: VkTheme.palette.primary
                }
                Text {
                    objectName: "enrichStubHeading"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTrId("enrichStubComingSoon")
                    textFormat: Text.PlainText
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "enrichStubMessage"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.message
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: VkTheme.palette.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                VkSecondaryButton {
                    objectName: "enrichStubBack"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: qsTrId("enrichStubBack")
                    onClicked: root.back()
                }
            }
        }
    }
}
