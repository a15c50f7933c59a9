import QtQuick
import Vesk.Core
import Vesk.Ui

// One arrow beside the topic carousel, dimmed while it cannot be used.
Item {
    id: root

    property string icon
    property bool active: true

    signal triggered()

    implicitWidth: arrow.implicitWidth
    implicitHeight: arrow.implicitHeight

    VkIcon {
        id: arrow
        icon: root.icon
        size: 40
        interactive: true
        enabled: root.active
        opacity: root.active ? 1 : 0.3
        color: VkTheme.palette.primary
        tapAction: function() { root.triggered(); }
    }
}
