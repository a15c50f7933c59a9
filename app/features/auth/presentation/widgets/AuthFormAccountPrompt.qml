import QtQuick
import Vesk.Core
import Vesk.Ui

// A question and its link on one wrapping line ("No account yet? Create account").
Item {
    id: root

    property string prompt
    property string linkLabel
    property bool wide: false
    property alias linkObjectName: link.objectName

    signal linkActivated()

    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        width: Math.min(root.width, promptText.implicitWidth + link.implicitWidth)
        x: root.wide ? 0 : (root.width - width) / 2

        Item {
            width: promptText.width
            height: Math.max(promptText.implicitHeight, link.implicitHeight)
            Text {
                id: promptText
                width: Math.min(implicitWidth, root.width)
                anchors.verticalCenter: parent.verticalCenter
                text: root.prompt
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VkTheme.palette.onSurfaceVariant
                font.pixelSize: 16
                font.weight: Font.Medium
            }
        }
        VkTertiaryButton {
            id: link
            label: root.linkLabel
            onClicked: root.linkActivated()
        }
    }
}
