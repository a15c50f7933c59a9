import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The brand picture: the logo in the middle and the four exam skills drifting around it (one
// round in 41.6 s), gently pulsing, never over the logo. With `fillHeight` it takes the height
// it is given, else it sizes itself from its width and the screen.
Item {
    id: root

    property real logoScale: 1
    property bool fillHeight: false
    property real screenHeight: 800
    property bool running: true
    property real phase: 0

    readonly property var metrics: AuthOrbitalMotion.heroMetrics(width, fillHeight ? height : -1, screenHeight,
                                                                 logoScale, fillHeight)
    readonly property real areaHeight: metrics.height
    readonly property rect logoRect: Qt.rect(width / 2 - metrics.logoSide / 2, areaHeight / 2 - metrics.logoSide / 2,
                                             metrics.logoSide, metrics.logoSide)

    implicitHeight: areaHeight
    height: fillHeight ? undefined : areaHeight

    NumberAnimation {
        target: root
        property: "phase"
        from: 0
        to: 1
        duration: 41600
        loops: Animation.Infinite
        // Only while seen in an active window, and not while the app is at rest: a running
        // animation keeps the window drawing.
        running: root.running && !AuthMotion.reduced && root.visible && root.Window.active
        paused: running && !AuthMotion.awake
    }

    Item {
        objectName: "orbitalHeroLogo"
        x: root.logoRect.x
        y: root.logoRect.y
        width: root.logoRect.width
        height: root.logoRect.height
        Accessible.role: Accessible.Graphic
        Accessible.name: "Kolvani"

        Image {
            id: logo
            anchors.fill: parent
            source: "qrc:/assets/images/kolvani_logo.png"
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }
        Rectangle {
            anchors.centerIn: parent
            visible: logo.status === Image.Error
            width: fallbackName.implicitWidth + 16
            height: fallbackName.implicitHeight + 16
            color: VkTheme.palette.inverseSurface
            Text {
                id: fallbackName
                anchors.centerIn: parent
                text: "Kolvani"
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.bold: true
                color: VkTheme.palette.onInverseSurface
            }
        }
    }

    // One skill's badge; every value comes from the hero.
    component Badge: Rectangle {
        id: badge

        property int index
        property string icon
        property string label
        property real diameter
        property real iconSize
        property point centre
        property real angle
        property bool strongPulse
        readonly property real c: angle + index * Math.PI / 2

        objectName: "orbitalHeroBadge" + index
        x: centre.x - diameter / 2
        y: centre.y - diameter / 2
        width: diameter
        height: diameter
        radius: diameter / 2
        color: VkTheme.palette.surface
        border.width: 1
        border.color: VkTheme.withAlpha(VkTheme.palette.outlineVariant, 0.55)
        scale: strongPulse ? 1 + 0.13 * Math.sin(c) + 0.055 * Math.sin(2 * c + 0.6 * index) : 1 + 0.07 * Math.sin(c)

        VkIcon {
            anchors.centerIn: parent
            icon: badge.icon
            size: badge.iconSize
            color: VkTheme.palette.primary
        }
        HoverHandler { id: hover }
        ToolTip.visible: hover.hovered
        ToolTip.text: label
    }

    readonly property real angle: 2 * Math.PI * phase

    function badgeCentre(index) {
        return AuthOrbitalMotion.modulePosition(width, areaHeight, index, logoRect, metrics.badgeDiameter, angle);
    }

    Badge {
        index: 0
        icon: "headphones"
        label: qsTrId("authHeroListen")
        diameter: root.metrics.badgeDiameter
        iconSize: root.metrics.iconSize
        centre: root.badgeCentre(0)
        angle: root.angle
        strongPulse: root.fillHeight
    }
    Badge {
        index: 1
        icon: "mic"
        label: qsTrId("authHeroSpeak")
        diameter: root.metrics.badgeDiameter
        iconSize: root.metrics.iconSize
        centre: root.badgeCentre(1)
        angle: root.angle
        strongPulse: root.fillHeight
    }
    Badge {
        index: 2
        icon: "edit"
        label: qsTrId("authHeroWrite")
        diameter: root.metrics.badgeDiameter
        iconSize: root.metrics.iconSize
        centre: root.badgeCentre(2)
        angle: root.angle
        strongPulse: root.fillHeight
    }
    Badge {
        index: 3
        icon: "menu_book"
        label: qsTrId("authHeroRead")
        diameter: root.metrics.badgeDiameter
        iconSize: root.metrics.iconSize
        centre: root.badgeCentre(3)
        angle: root.angle
        strongPulse: root.fillHeight
    }
}
