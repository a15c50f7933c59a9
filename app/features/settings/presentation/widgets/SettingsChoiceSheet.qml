import QtQuick
import Vesk.Core
import Vesk.Ui

// A modal sheet of choices rising from the bottom of the page: one row per option ({value, label}),
// a check mark on the current one. A tap on a row reports it and closes the sheet; a tap beside
// the sheet closes it. Rows are named <objectName>_<value>.
Item {
    id: root

    property var options: []
    property string current
    property bool opened: false

    signal chosen(string value)

    function open() { opened = true; }
    function close() { opened = false; }
    // Closed first: the choice may rebuild the rows (a new language), the tapped one included.
    function pick(value: string) {
        close();
        chosen(value);
    }

    anchors.fill: parent
    visible: opened
    z: 100

    Rectangle {
        objectName: root.objectName + "Scrim"
        anchors.fill: parent
        color: VkTheme.palette.scrim
        opacity: 0.4

        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
        }
    }

    Rectangle {
        id: sheet
        width: Math.min(root.width, 640)
        height: rows.implicitHeight + 40
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        radius: 28
        color: VkTheme.palette.surfaceContainerLow

        // Square lower corners: the sheet stands on the page's bottom edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }

        // Taps inside the sheet do not reach the scrim.
        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 32
            height: 4
            radius: 2
            color: VkTheme.palette.onSurfaceVariant
            opacity: 0.4
        }

        Column {
            id: rows
            y: 28
            width: parent.width

            Repeater {
                // The rows' names and check marks come with the model: a delegate sees only its own.
                model: root.options.map(option => ({
                    value: option.value,
                    label: option.label,
                    name: root.objectName + "_" + option.value,
                    current: option.value === root.current
                }))
                onItemAdded: (index, item) => item.picked.connect(root.pick)

                delegate: Item {
                    id: option
                    required property var modelData

                    signal picked(string value)

                    // Null while the delegate is taken down.
                    width: parent ? parent.width : 0
                    height: 56

                    Rectangle {
                        objectName: option.modelData.name
                        anchors.fill: parent
                        color: VkTheme.palette.onSurface
                        opacity: optionArea.pressed ? 0.12 : (optionArea.containsMouse ? 0.06 : 0)
                    }
                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 24
                        anchors.right: check.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: option.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        color: VkTheme.palette.onSurface
                        elide: Text.ElideRight
                    }
                    VkIcon {
                        id: check
                        objectName: option.modelData.name + "Check"
                        anchors.right: parent.right
                        anchors.rightMargin: 24
                        anchors.verticalCenter: parent.verticalCenter
                        visible: option.modelData.current
                        icon: "check"
                        size: 24
                        color: VkTheme.palette.primary
                    }
                    MouseArea {
                        id: optionArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: option.picked(option.modelData.value)
                    }
                }
            }
        }
    }
}
