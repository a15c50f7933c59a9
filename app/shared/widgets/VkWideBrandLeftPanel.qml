import QtQuick
import Vesk.Core
import Vesk.Ui

// The brand panel of the wide sign-in layouts: the backdrop and the large orbital hero, inset
// by 24 on every side. `running` stops the hero while the panel is not shown.
Item {
    id: root

    property bool running: true

    clip: true

    VkAuthBackdrop { anchors.fill: parent }
    VkOrbitalBrandHero {
        x: 24
        y: 24
        width: parent.width - 48
        height: parent.height - 48
        logoScale: 1.55
        fillHeight: true
        running: root.running
    }
}
