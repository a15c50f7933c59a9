import QtQuick
import Vesk.Core
import Vesk.Ui

// A round badge with the user's initials in upper case, or "?" without any.
Rectangle {
    id: root

    enum AvatarSize { Medium }

    property string initials
    property int avatarSize: VkAvatar.Medium

    implicitWidth: 40
    implicitHeight: 40
    radius: width / 2
    color: VkTheme.palette.primary

    Text {
        objectName: "vkAvatarText"
        anchors.centerIn: parent
        text: root.initials.length === 0 ? "?" : root.initials.toUpperCase()
        textFormat: Text.PlainText
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: VkTheme.palette.onPrimary
    }
}
