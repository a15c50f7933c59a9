import QtQuick
import Vesk.Core
import Vesk.Ui

// The shell's navigation on narrow windows: the six items in equal widths, each its icon above its
// label, shrunk to fit (all by the same factor, so that the labels keep one size). The selected one
// is drawn in the primary colour with a bold label.
Rectangle {
    id: bar
    objectName: "vkShellBottomBar"

    // ShellNavItem values.
    property var items: []
    property int selectedPosition: 0

    signal selected(int position)

    // The largest factor at which every item fits.
    readonly property real fit: {
        let smallest = 1
        for (let i = 0; i < tabs.count; ++i) {
            const tab = tabs.itemAt(i)
            if (tab)
                smallest = Math.min(smallest, tab.naturalFit)
        }
        return smallest
    }

    implicitHeight: 60
    color: VkTheme.palette.surface

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: VkTheme.palette.outlineVariant
    }

    Row {
        anchors.fill: parent

        Repeater {
            id: tabs
            model: bar.items
            onItemAdded: function(index, item) {
                item.width = Qt.binding(function() { return bar.items.length > 0 ? bar.width / bar.items.length : 0; });
                item.height = Qt.binding(function() { return bar.height; });
                item.current = Qt.binding(function() { return index === bar.selectedPosition; });
                item.fit = Qt.binding(function() { return bar.fit; });
                item.tapped.connect(bar.selected);
            }

            delegate: Item {
                id: tab
                required property var modelData
                required property int index
                property bool current: false
                property real fit: 1
                readonly property color tint: current ? VkTheme.palette.primary : VkTheme.palette.onSurfaceVariant
                readonly property real naturalFit: Math.min(1, (width - 4) / Math.max(1, tabContent.implicitWidth),
                                                            (height - 4) / Math.max(1, tabContent.implicitHeight))

                signal tapped(int position)

                objectName: "shellTab" + index
                Accessible.role: Accessible.Button
                Accessible.name: tabLabel.text

                Column {
                    id: tabContent
                    anchors.centerIn: parent
                    spacing: 4
                    // Shrunk, never cut, when a label is wider than its item.
                    scale: tab.fit

                    VkIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        icon: tab.modelData.icon
                        size: 20
                        color: tab.tint
                    }
                    Text {
                        id: tabLabel
                        objectName: "shellTabLabel" + tab.index
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTrId(tab.modelData.labelId)
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: tab.current ? Font.Bold : Font.Medium
                        color: tab.tint
                        maximumLineCount: 1
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: tab.tapped(tab.index)
                }
            }
        }
    }
}
