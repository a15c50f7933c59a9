import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core

// The menu of a drop-down (`popup: VkMenuPopup { control: box }`) on the theme's surface: the
// control's own menu takes the system's window colour, on which the dark theme's texts vanish.
Popup {
    id: menu

    required property ComboBox control

    y: control.height
    width: control.width
    height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
                     control.Window.height - topMargin - bottomMargin)
    topMargin: 6
    bottomMargin: 6
    padding: 1

    contentItem: ListView {
        clip: true
        implicitHeight: contentHeight
        model: menu.control.delegateModel
        currentIndex: menu.control.highlightedIndex
        highlightMoveDuration: 0

        ScrollIndicator.vertical: ScrollIndicator {}
    }

    background: Rectangle {
        radius: 6
        color: VkTheme.palette.surfaceContainer
        border.color: VkTheme.palette.outlineVariant
    }
}
