pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The preparation's lists above "Weiter": the closing reminder, the content points in the planned
// order (dragged by the handle at the start of a row), and the register checklist. It holds no
// state: `reorder`, `toggle` and `continued` report to its owner.
Item {
    id: root

    property var bulletOrder: []
    property var checklist: []
    property var checkedItems: []
    property string closingReminder
    property real horizontalPadding: 16

    signal reorder(int oldIndex, int newIndex)
    signal toggle(string item)
    signal continued()

    // The row being dragged and the row under the pointer; -1 for none.
    property int dragFrom: -1
    property int dragOver: -1

    // The index a drop at `y` (in the rows' coordinates) moves to, counted before the removal.
    function dropIndex(y) {
        let over = rows.children.length > 0 ? 0 : -1;
        for (let i = 0; i < bulletRepeater.count; ++i) {
            const row = bulletRepeater.itemAt(i);
            if (row && y >= row.y)
                over = i;
        }
        return over;
    }

    Flickable {
        id: flick
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
        clip: true
        contentWidth: width
        contentHeight: content.height + 32
        boundsBehavior: Flickable.StopAtBounds
        interactive: root.dragFrom < 0
        ScrollBar.vertical: ScrollBar { }

        Column {
            id: content
            x: root.horizontalPadding
            y: 16
            width: flick.width - 2 * root.horizontalPadding
            spacing: 12

            Text {
                objectName: "writingPrepClosingReminder"
                visible: root.closingReminder !== ""
                width: parent.width
                text: root.closingReminder
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.italic: true
                font.pixelSize: 15
                color: VkTheme.palette.onSurfaceVariant
            }

            Text {
                visible: root.bulletOrder.length > 0
                width: parent.width
                text: qsTrId("writingPrepPlannedOrder")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }

            Column {
                id: rows
                objectName: "writingPrepBullets"
                visible: root.bulletOrder.length > 0
                width: parent.width
                spacing: 8

                Repeater {
                    id: bulletRepeater
                    model: root.bulletOrder

                    Rectangle {
                        id: row
                        required property string modelData
                        required property int index
                        objectName: "prep-bullet-" + modelData
                        width: rows.width
                        height: Math.max(48, label.implicitHeight + 20)
                        radius: 12
                        color: root.dragFrom === index ? VkTheme.palette.primaryContainer : VkTheme.palette.surface
                        border.width: root.dragOver === index && root.dragFrom >= 0 && root.dragFrom !== index ? 2 : 1
                        border.color: root.dragOver === index && root.dragFrom >= 0 ? VkTheme.palette.primary
                                                                                      : VkTheme.palette.outlineVariant

                        VkIcon {
                            id: handle
                            objectName: "writingPrepDragHandle"
                            anchors.left: parent.left
                            anchors.leftMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "drag_indicator"
                            size: 24
                            color: VkTheme.palette.onSurfaceVariant

                            MouseArea {
                                anchors.fill: parent
                                anchors.margins: -8
                                cursorShape: Qt.OpenHandCursor
                                preventStealing: true
                                onPressed: {
                                    root.dragFrom = row.index;
                                    root.dragOver = row.index;
                                }
                                onPositionChanged: function(mouse) {
                                    root.dragOver = root.dropIndex(mapToItem(rows, mouse.x, mouse.y).y);
                                }
                                onReleased: function(mouse) {
                                    const from = root.dragFrom;
                                    const over = root.dropIndex(mapToItem(rows, mouse.x, mouse.y).y);
                                    root.dragFrom = -1;
                                    root.dragOver = -1;
                                    if (from >= 0 && over >= 0 && over !== from)
                                        root.reorder(from, over > from ? over + 1 : over);
                                }
                                onCanceled: {
                                    root.dragFrom = -1;
                                    root.dragOver = -1;
                                }
                            }
                        }

                        Text {
                            id: label
                            anchors.left: handle.right
                            anchors.leftMargin: 8
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: (row.index + 1) + ". " + row.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            color: VkTheme.palette.onSurface
                        }
                    }
                }
            }

            Text {
                visible: root.checklist.length > 0
                width: parent.width
                topPadding: 8
                text: qsTrId("writingPrepChecklist")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }

            Column {
                id: checklistColumn
                objectName: "writingPrepChecklist"
                visible: root.checklist.length > 0
                width: parent.width

                Repeater {
                    model: root.checklist

                    CheckBox {
                        id: box
                        required property string modelData
                        objectName: "writingPrepCheck-" + modelData
                        width: checklistColumn.width
                        text: modelData
                        checked: root.checkedItems.indexOf(modelData) >= 0
                        onToggled: root.toggle(modelData)
                        contentItem: Text {
                            leftPadding: box.indicator.width + box.spacing
                            text: box.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 15
                            color: VkTheme.palette.onSurface
                        }
                    }
                }
            }
        }
    }

    Item {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: continueButton.implicitHeight + 32

        VkPrimaryButton {
            id: continueButton
            objectName: "writingPrepContinue"
            x: root.horizontalPadding
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * root.horizontalPadding
            label: qsTrId("writingPrepContinue")
            onClicked: root.continued()
        }
    }
}
