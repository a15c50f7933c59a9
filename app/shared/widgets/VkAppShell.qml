import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The frame around every signed-in screen, chosen by the width it is given: below 600 a bottom
// bar under the page; below 1024 a top bar whose menu button slides the sidebar over the page;
// from 1024 the sidebar beside the page. The router creates it with the shell's navigation handle
// and `content`, the item holding the branch stacks, which it puts into its page area.
Item {
    id: appShell
    objectName: "vkAppShell"

    property RouterShell shell
    property Item content

    VkAppShellController {
        id: shellController
        objectName: "vkAppShellController"
        shell: appShell.shell
        availableWidth: appShell.width
        windowWidth: appShell.Window.width
    }

    Rectangle {
        id: topBar
        objectName: "vkShellTopBar"
        visible: shellController.overlay
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? 56 : 0
        color: VkTheme.palette.surface

        VkIcon {
            objectName: "vkShellMenuButton"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            icon: "menu"
            size: 24
            color: VkTheme.palette.onSurface
            interactive: true
            tapAction: function() { shellController.toggleSidebar(); }
            Accessible.role: Accessible.Button
            Accessible.name: qsTrId("shellMenu")
        }
    }

    Item {
        id: pageArea
        objectName: "vkShellPageArea"
        // The sidebar's room decided from the shell's width in each binding: through the
        // controller, which takes a new width after this area has, the page would be laid out for
        // a moment at the old layout's offset (120 px for a window narrowed to 400).
        x: shellController.isWideAt(appShell.width, appShell.Window.width) ? sidebar.width : 0
        y: topBar.height
        width: appShell.width - (shellController.isWideAt(appShell.width, appShell.Window.width) ? sidebar.width : 0)
        height: appShell.height - y - bottomBar.height
    }

    // Over the page while the overlay sidebar is open; a tap on it closes the sidebar.
    Rectangle {
        id: scrim
        objectName: "vkShellScrim"
        visible: shellController.overlay && shellController.sidebarOpen
        x: pageArea.x
        y: pageArea.y
        width: pageArea.width
        height: pageArea.height
        color: VkTheme.withAlpha(VkTheme.palette.scrim.a > 0 ? VkTheme.palette.scrim : "black", 0.32)

        MouseArea {
            anchors.fill: parent
            onClicked: shellController.closeSidebar()
        }
    }

    VkSidebar {
        id: sidebar
        visible: shellController.wide || (shellController.overlay && shellController.sidebarOpen)
        x: 0
        y: pageArea.y
        height: appShell.height - y
        elevated: shellController.overlay
        shell: appShell.shell
        location: appShell.shell ? appShell.shell.location : ""
        // Only the overlay closes after a choice; the fixed sidebar stays.
        closeAction: shellController.overlay ? function() { shellController.closeSidebar(); } : null
    }

    VkShellBottomBar {
        id: bottomBar
        visible: shellController.narrow
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? implicitHeight : 0
        items: shellController.items
        selectedPosition: shellController.selectedPosition
        onSelected: position => shellController.selectTab(position)
    }

    // The back action (Escape, the back key, Alt+Left, Cmd+[ on macOS, the mouse's back button)
    // closes the open sidebar instead of leaving the page; otherwise the shell lets it pass.
    Shortcut {
        sequences: ["Esc", "Back", "Alt+Left", "Ctrl+["]
        enabled: shellController.interceptsBack
        onActivated: shellController.handleBack()
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        enabled: shellController.interceptsBack
        onTapped: shellController.handleBack()
    }

    onContentChanged: placeContent()
    Component.onCompleted: placeContent()

    function placeContent() {
        if (!content)
            return
        content.parent = pageArea
        content.anchors.fill = pageArea
    }
}
