import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The frame of the sign-in pages. Wide (landscape, from 1024): the brand panel with the orbital
// hero on the left, the form centred in the pane on the right. Narrow: the hero above the form
// in one scrolling column over a gradient and grid. The spotlight wanders over both.
Item {
    id: root

    default property alias content: form.data
    readonly property bool wide: AuthOrbitalMotion.useWideSplit(width, height)
    readonly property rect formRect: wide ? AuthOrbitalMotion.wideFormRect(width, height)
                                          : AuthOrbitalMotion.narrowFormRect(width, height)
    readonly property real sideMargin: VkLayout.isMobile(width) ? 16 : 24

    // The form, moved into whichever layout is showing so that what was typed stays.
    Item {
        id: form
        parent: root.wide ? rightPane.slot : narrowSlot
        width: parent ? parent.width : 0
        height: childrenRect.height
    }

    Row {
        objectName: "auth_wide_split"
        anchors.fill: parent
        visible: root.wide

        VkWideBrandLeftPanel {
            objectName: "auth_wide_split_left"
            width: parent.width * 5 / 11
            height: parent.height
            running: root.wide
        }
        VkAuthSplitRightPane {
            id: rightPane
            objectName: "auth_wide_split_right"
            width: parent.width - x
            height: parent.height
        }
    }

    Item {
        anchors.fill: parent
        visible: !root.wide

        VkAuthBackdrop { anchors.fill: parent }

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: narrowColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: narrowColumn
                x: root.sideMargin
                width: parent.width - 2 * root.sideMargin

                Item {
                    width: parent.width
                    height: logoBlock.height + 8
                    VkOrbitalBrandHero {
                        id: logoBlock
                        y: 8
                        width: Math.min(parent.width, Math.max(200, Math.min(root.width - 48, 440)))
                        anchors.horizontalCenter: parent.horizontalCenter
                        logoScale: 1
                        fillHeight: false
                        screenHeight: root.height
                        running: !root.wide
                    }
                }
                Item {
                    id: narrowSlot
                    width: parent.width
                    height: childrenRect.height + 24
                }
            }
        }
    }

    VkAuthViewportSpotlight {
        anchors.fill: parent
        formRect: root.formRect
    }
}
