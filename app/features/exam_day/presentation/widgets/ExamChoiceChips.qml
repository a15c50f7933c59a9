pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui

// A row of choice chips that scrolls sideways: one per tab of a block's body. A chip that is not
// the selected one and whose tab holds an answer shows a check mark.
Flickable {
    id: root

    // Per chip: {label (shown text), answered}.
    property var chips: []
    property int selected: 0
    signal chosen(int index)

    implicitHeight: 52
    contentWidth: chipRow.width + 32
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chipRow
        x: 16
        y: 8
        spacing: 8

        Repeater {
            model: root.chips
            delegate: Rectangle {
                id: chip
                required property var modelData
                required property int index
                readonly property bool isSelected: index === root.selected
                objectName: "examChip_" + index
                height: 36
                width: chipContent.implicitWidth + 24
                radius: 8
                color: isSelected ? VkTheme.palette.secondaryContainer : "transparent"
                border.width: isSelected ? 0 : 1
                border.color: VkTheme.palette.outlineVariant

                Row {
                    id: chipContent
                    anchors.centerIn: parent
                    spacing: 6

                    VkIcon {
                        objectName: "examChipCheck"
                        visible: !chip.isSelected && chip.modelData.answered === true
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "check"
                        size: 16
                        color: VkTheme.palette.primary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: chip.isSelected ? VkTheme.palette.onSecondaryContainer : VkTheme.palette.onSurface
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.chosen(chip.index)
                }
            }
        }
    }
}
