import QtQuick
import Vesk.Core
import Vesk.Ui

// The shell's navigation column: the logo, the six navigation items, and a footer with the
// learner's card and the logout entry. A tap on an item switches to its branch (keeping that
// branch's pages), then calls `closeAction` when one is given (the overlay layout's).
Rectangle {
    id: sidebar
    objectName: "vkSidebar"

    property RouterShell shell
    // The shell's current location; its path decides the lit item.
    property string location
    // A function, or null.
    property var closeAction: null
    // Raised over the page (the overlay layout).
    property bool elevated: false

    // The stored user counts once it is loaded: while it loads or failed, the card shows its
    // fallbacks.
    readonly property var user: userWatch.loading || userWatch.hasError ? null : userWatch.value
    readonly property int highlightBranch: sidebarController.highlightBranch(sidebar.location)

    // A tap on an item: its branch with the stack it had, then the close action when there is one.
    function choose(branchIndex) {
        if (shell)
            shell.goBranch(branchIndex)
        if (typeof closeAction === "function")
            closeAction.call(null)
    }

    width: 280
    implicitWidth: 280
    color: VkTheme.palette.surface

    VkSidebarController {
        id: sidebarController
    }

    ProviderWatch {
        id: userWatch
        provider: "userFromSecureStorage"
    }

    Rectangle {
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 1
        color: VkTheme.palette.outlineVariant
    }

    // The elevation's shadow, drawn without shader effects (the software renderer has none).
    Rectangle {
        visible: sidebar.elevated
        anchors { left: parent.right; top: parent.top; bottom: parent.bottom }
        width: 8
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: VkTheme.withAlpha(VkTheme.palette.shadow, 0.24) }
            GradientStop { position: 1; color: VkTheme.withAlpha(VkTheme.palette.shadow, 0) }
        }
    }

    Column {
        id: header
        objectName: "vkSidebarHeader"
        x: 20
        y: 24
        width: parent.width - 40
        spacing: 4

        VkAppLogo {
            objectName: "vkSidebarLogo"
            width: Math.min(implicitWidth, parent.width)
        }

        Text {
            objectName: "vkSidebarSubtitle"
            width: parent.width
            text: qsTrId("sidebarSubtitle")
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Medium
            color: VkTheme.palette.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }

    Flickable {
        id: navList
        objectName: "vkSidebarItems"
        anchors {
            top: header.bottom
            topMargin: 16
            bottom: footer.top
            bottomMargin: 8
            left: parent.left
            leftMargin: 12
            right: parent.right
            rightMargin: 12
        }
        clip: true
        contentHeight: tileColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: tileColumn
            width: navList.width
            spacing: 4

            Repeater {
                model: sidebarController.items
                onItemAdded: function(index, item) {
                    item.width = Qt.binding(function() { return tileColumn.width; });
                    item.lit = Qt.binding(function() { return item.modelData.branchIndex === sidebar.highlightBranch; });
                    item.chosen.connect(sidebar.choose);
                }

                delegate: Rectangle {
                    id: tile
                    required property var modelData
                    required property int index
                    property bool lit: false

                    signal chosen(int branchIndex)

                    objectName: "sidebarItem" + index
                    height: 48
                    radius: 12
                    color: lit ? VkTheme.palette.primary
                               : tileArea.containsMouse ? VkTheme.withAlpha(VkTheme.palette.onSurface, 0.06) : "transparent"
                    Accessible.role: Accessible.Button
                    Accessible.name: tileLabel.text

                    VkIcon {
                        id: tileIcon
                        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                        icon: tile.modelData.icon
                        size: 20
                        color: tile.lit ? VkTheme.palette.onPrimary : VkTheme.palette.onSurfaceVariant
                    }
                    Text {
                        id: tileLabel
                        anchors {
                            left: tileIcon.right
                            leftMargin: 14
                            right: parent.right
                            rightMargin: 14
                            verticalCenter: parent.verticalCenter
                        }
                        text: qsTrId(tile.modelData.labelId)
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: tile.lit ? Font.Bold : Font.Medium
                        color: tile.lit ? VkTheme.palette.onPrimary : VkTheme.palette.onSurface
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                    MouseArea {
                        id: tileArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: tile.chosen(tile.modelData.branchIndex)
                    }
                }
            }
        }
    }

    Column {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 12 }
        spacing: 8

        Rectangle {
            width: parent.width
            height: 1
            color: VkTheme.palette.outlineVariant
        }

        Item {
            objectName: "vkSidebarUserCard"
            x: 20
            width: parent.width - 40
            height: Math.max(avatar.height, cardLines.implicitHeight) + 8

            VkAvatar {
                id: avatar
                objectName: "vkSidebarAvatar"
                anchors.verticalCenter: parent.verticalCenter
                avatarSize: VkAvatar.Medium
                initials: sidebarController.initials(sidebar.user, qsTrId("sidebarUserFallback"))
            }
            Column {
                id: cardLines
                anchors {
                    left: avatar.right
                    leftMargin: 12
                    right: parent.right
                    verticalCenter: parent.verticalCenter
                }
                spacing: 2
                Text {
                    objectName: "vkSidebarUserName"
                    width: parent.width
                    text: sidebarController.nameLine(sidebar.user, qsTrId("sidebarUserFallback"))
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onSurface
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "vkSidebarUserLevel"
                    width: parent.width
                    text: sidebarController.levelLine(sidebar.user, qsTrId("sidebarLevelFallback"))
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: VkTheme.palette.onSurfaceVariant
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }

        Rectangle {
            id: logout
            objectName: "vkSidebarLogout"
            x: 12
            width: parent.width - 24
            height: 48
            radius: 12
            color: logoutArea.containsMouse ? VkTheme.withAlpha(VkTheme.palette.onSurface, 0.06) : "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: logoutLabel.text

            VkIcon {
                id: logoutIcon
                anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                icon: "logout"
                size: 20
                color: VkTheme.palette.onSurfaceVariant
            }
            Text {
                id: logoutLabel
                anchors {
                    left: logoutIcon.right
                    leftMargin: 14
                    right: parent.right
                    rightMargin: 14
                    verticalCenter: parent.verticalCenter
                }
                text: qsTrId("sidebarLogout")
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Medium
                color: VkTheme.palette.onSurface
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            MouseArea {
                id: logoutArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: sidebarController.signOut()
            }
        }
    }
}
