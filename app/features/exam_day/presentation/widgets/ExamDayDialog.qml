import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The exam day's own dialog: an icon in a circle, the title, the message, the main button and,
// when `secondLabel` is given, a second one. `dismissible` lets a tap outside close it (answered
// as dismissed()).
Popup {
    id: root

    property string icon: "check"
    property string title
    property string message
    property string mainLabel
    property string secondLabel
    property bool dismissible: false

    signal mainPressed()
    signal secondPressed()
    signal dismissed()

    property bool answered: false

    modal: true
    closePolicy: dismissible ? Popup.CloseOnPressOutside | Popup.CloseOnEscape : Popup.NoAutoClose
    width: Math.min(400, (parent ? parent.width : 400) - 48)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? Math.max(24, (parent.height - height) / 2) : 0
    padding: 24
    onOpened: answered = false
    onClosed: {
        if (!answered)
            root.dismissed();
    }

    background: Rectangle {
        radius: 24
        color: VkTheme.palette.surface
    }

    contentItem: Column {
        spacing: 0

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 50
            height: 50
            radius: 25
            color: VkTheme.palette.primaryContainer

            VkIcon {
                anchors.centerIn: parent
                icon: root.icon
                size: 24
                color: VkTheme.palette.onPrimaryContainer
            }
        }
        Item { width: 1; height: 16 }
        Text {
            objectName: root.objectName + "Title"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 22
            font.weight: Font.Bold
            color: VkTheme.palette.onSurface
        }
        Item { width: 1; height: 8 }
        Text {
            objectName: root.objectName + "Message"
            width: parent.width
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.45
            font.pixelSize: 14
            color: VkTheme.palette.onSurfaceVariant
        }
        Item { width: 1; height: 24 }
        VkPrimaryButton {
            objectName: root.objectName + "Main"
            width: parent.width
            label: root.mainLabel
            onClicked: {
                root.answered = true;
                root.close();
                root.mainPressed();
            }
        }
        Item { width: 1; height: 8; visible: root.secondLabel !== "" }
        VkSecondaryButton {
            objectName: root.objectName + "Second"
            visible: root.secondLabel !== ""
            width: parent.width
            label: root.secondLabel
            onClicked: {
                root.answered = true;
                root.close();
                root.secondPressed();
            }
        }
    }
}
