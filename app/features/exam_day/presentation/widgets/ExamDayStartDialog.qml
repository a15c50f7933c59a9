import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// "Block starten?": a plain alert before a block's clock starts. A tap outside dismisses it,
// which counts as not confirmed.
Popup {
    id: root

    property string wireId
    property int minutes: 0

    signal answered(string wireId, bool confirmed)

    property bool done: false

    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    width: Math.min(400, (parent ? parent.width : 400) - 48)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? Math.max(24, (parent.height - height) / 2) : 0
    padding: 24
    onOpened: done = false
    onClosed: {
        if (!done)
            root.answered(root.wireId, false);
    }

    function finish(confirmed: bool) {
        done = true;
        close();
        answered(wireId, confirmed);
    }

    background: Rectangle {
        radius: 24
        color: VkTheme.palette.surface
    }

    contentItem: Column {
        spacing: 16

        Text {
            objectName: "examDayStartTitle"
            width: parent.width
            text: qsTrId("examDayStartBlockTitle")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }
        Text {
            objectName: "examDayStartMessage"
            width: parent.width
            text: qsTrId("examDayStartBlockMessage").arg(root.minutes)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: VkTheme.palette.onSurfaceVariant
        }
        Flow {
            width: parent.width
            layoutDirection: Qt.RightToLeft
            spacing: 8

            VkPrimaryButton {
                objectName: "examDayStartConfirm"
                compact: true
                label: qsTrId("examDayStartBlock")
                onClicked: root.finish(true)
            }
            VkTertiaryButton {
                objectName: "examDayStartCancel"
                label: qsTrId("examDayCancel")
                onClicked: root.finish(false)
            }
        }
    }
}
