pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core

// A wrapping row of answer chips, one per option ({id, label}) in order. The chip whose id equals
// `selectedId` is filled; a tap calls `callback` with the chip's id, also when it is selected.
Flow {
    id: root

    property string selectedId
    property bool hasSelection: false
    property var options: []
    // A function(optionId), or null.
    property var callback: null

    spacing: 8

    Repeater {
        model: root.options

        Rectangle {
            id: chip
            required property var modelData
            required property int index
            readonly property bool selected: root.hasSelection && modelData.id === root.selectedId

            objectName: "listeningOption_" + modelData.id
            width: Math.min(label.implicitWidth + 32, root.width)
            height: Math.max(36, label.implicitHeight + 16)
            radius: height / 2
            color: selected ? VkTheme.palette.primary
                            : (VkTheme.palette.surfaceContainerHighest.a > 0 ? VkTheme.palette.surfaceContainerHighest
                                                                           : VkTheme.palette.surface)

            Behavior on color {
                ColorAnimation { duration: 200 }
            }

            Text {
                id: label
                objectName: "listeningOptionLabel"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, chip.width - 32)
                text: chip.modelData.label
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: chip.selected ? Font.DemiBold : Font.Normal
                color: chip.selected ? VkTheme.palette.onPrimary : VkTheme.palette.onSurface
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    if (typeof root.callback === "function")
                        root.callback.call(null, chip.modelData.id);
                }
            }
        }
    }
}
