import QtQuick

// The column every sign-in form sits in: centred, at most 400 wide.
Item {
    id: root

    default property alias content: column.data

    implicitWidth: 400
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: Math.min(root.width, 400)
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
