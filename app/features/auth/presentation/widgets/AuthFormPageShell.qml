import QtQuick

// The column every sign-in form sits in: centred, at most 400 wide, in the sign-in fields' style.
Item {
    id: root

    default property alias content: column.data

    implicitWidth: 400
    implicitHeight: column.implicitHeight

    AuthFormTheme {
        objectName: "authFormTheme"
        anchors.fill: parent

        Column {
            id: column
            width: Math.min(root.width, 400)
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
