pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Onboarding

// Slide 1's picture: the five exam parts as tiles in a centred wrap (at most 400 wide), coming
// in one after another, then highlighted in turn (2.2 s each), one round each time the slide is
// reached (a pause while it is left or the window is inactive); then the picture rests.
// Under reduced motion all tiles stand with the first highlighted.
Item {
    id: root

    property bool active: false
    property bool reduceMotion: AuthMotion.reduced
    property real stagger: 0
    property real cycle: 0
    readonly property int highlighted: AppPurposeVisuals.cycleIndex(cycle, 5)
    property bool started: false

    readonly property var tiles: [
        { icon: "headphones", label: "Hören" },
        { icon: "menu_book", label: "Lesen" },
        { icon: "spellcheck", label: qsTrId("appPurposeGrammarTile") },
        { icon: "edit", label: "Schreiben" },
        { icon: "mic_none", label: "Sprechen" }
    ]
    readonly property real wrapWidth: Math.min(width, 400)
    readonly property int perRow: Math.max(1, Math.floor((wrapWidth + 8) / 80))
    readonly property int rows: Math.ceil(tiles.length / perRow)

    implicitHeight: rows * 72 + (rows - 1) * 8

    function sync() {
        if (reduceMotion)
            return;
        if (active) {
            if (cycleRun.paused)
                cycleRun.resume();
            else if (!cycleRun.running)
                cycleRun.start();
        } else if (cycleRun.running && !cycleRun.paused) {
            cycleRun.pause();
        }
    }

    onActiveChanged: if (started) sync()

    NumberAnimation { id: staggerRun; target: root; property: "stagger"; from: 0; to: 1; duration: 700 }
    NumberAnimation {
        id: cycleRun
        target: root
        property: "cycle"
        from: 0
        to: 1
        duration: 11000
    }
    Timer {
        interval: 0
        running: true
        onTriggered: {
            root.started = true;
            if (root.reduceMotion) {
                root.stagger = 1;
                return;
            }
            staggerRun.start();
            root.sync();
        }
    }

    Repeater {
        model: root.tiles.length

        Item {
            id: slot

            required property int index
            readonly property int row: Math.floor(index / root.perRow)
            readonly property int inRow: Math.min(root.perRow, root.tiles.length - row * root.perRow)
            readonly property real rowWidth: inRow * 72 + (inRow - 1) * 8
            readonly property real shown: AppPurposeVisuals.easedShare(root.stagger, index / 6,
                                                                       Math.min(index / 6 + 0.4, 1))
            readonly property bool lit: root.highlighted === index

            objectName: "appPurposeModuleTile" + index
            x: (root.width - rowWidth) / 2 + (index - row * root.perRow) * 80
            y: row * 80
            width: 72
            height: 72
            opacity: shown
            scale: lit ? 1.05 : 1
            transform: Translate { y: (1 - slot.shown) * 0.12 * 72 }

            Behavior on scale {
                enabled: !root.reduceMotion
                NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
            }

            Rectangle {
                anchors.fill: parent
                radius: 16
                border.width: 1
                color: slot.lit ? VkTheme.demarrage.secondary : VkTheme.withAlpha(VkTheme.demarrage.onSurface, 0.08)
                border.color: slot.lit ? VkTheme.demarrage.secondary : VkTheme.withAlpha(VkTheme.demarrage.onSurface, 0.12)
                Behavior on color { enabled: !root.reduceMotion; ColorAnimation { duration: 150 } }

                Column {
                    anchors.centerIn: parent
                    width: parent.width - 4
                    spacing: 4

                    VkIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        icon: root.tiles[slot.index].icon
                        size: 24
                        color: slot.lit ? VkTheme.demarrage.onSecondary : VkTheme.demarrage.onSurface
                    }
                    Text {
                        width: parent.width
                        text: root.tiles[slot.index].label
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 10
                        font.weight: Font.Bold
                        font.letterSpacing: 0.2
                        color: slot.lit ? VkTheme.demarrage.onSecondary : VkTheme.demarrage.onSurface
                    }
                }
            }
        }
    }
}
