pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Onboarding

// Slide 3's picture: three review cards (at most 400 wide) that slide in from the right when
// the slide is first active, then take the focus in turn (2.2 s each), two rounds each time the
// slide is reached (a pause while it is left or the window is inactive); then they rest.
// A picture built on an inactive slide keeps its cards hidden until the slide is reached.
// Under reduced motion the cards stand with the first focused.
Item {
    id: root

    property bool active: false
    property bool reduceMotion: AuthMotion.reduced
    property real stagger: 0
    property real focusCycle: 0
    property bool started: false
    readonly property int focused: AppPurposeVisuals.cycleIndex(focusCycle, 3)
    readonly property var cards: [
        { correct: true, text: qsTrId("appPurposeReviewSpotted") },
        { correct: false, text: qsTrId("appPurposeReviewNumber") },
        { correct: false, text: qsTrId("appPurposeReviewMissingDate") }
    ]

    implicitHeight: column.implicitHeight

    function startFocus() {
        if (focusRun.paused)
            focusRun.resume();
        else if (!focusRun.running)
            focusRun.start();
    }
    function sync() {
        if (reduceMotion)
            return;
        if (!active) {
            if (focusRun.running && !focusRun.paused)
                focusRun.pause();
            return;
        }
        if (stagger >= 1)
            startFocus();
        else if (!staggerRun.running)
            staggerRun.start();
    }

    onActiveChanged: if (started) sync()

    NumberAnimation {
        id: staggerRun
        target: root
        property: "stagger"
        from: 0
        to: 1
        duration: 800
        onFinished: {
            if (root.active && !root.reduceMotion)
                root.startFocus();
        }
    }
    NumberAnimation {
        id: focusRun
        target: root
        property: "focusCycle"
        from: 0
        to: 1
        duration: 6600
        loops: 2
    }
    Timer {
        interval: 0
        running: true
        onTriggered: {
            root.started = true;
            if (root.reduceMotion)
                root.stagger = 1;
            else
                root.sync();
        }
    }

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, 400)
        spacing: 8

        Repeater {
            model: root.cards.length

            Rectangle {
                id: card

                required property int index
                readonly property bool correct: root.cards[index].correct
                readonly property real shown: AppPurposeVisuals.easedShare(root.stagger, index / 3.5,
                                                                           Math.min(index / 3.5 + 0.5, 1))
                readonly property color accent: correct ? VkTheme.demarrage.tertiary : VkTheme.demarrage.error
                readonly property color onAccent: correct ? VkTheme.demarrage.onTertiary : VkTheme.demarrage.onError
                property real focusOpacity: root.focused === index ? 1 : 0.55

                objectName: "appPurposeReviewCard" + index
                width: column.width
                height: Math.max(44, cardText.implicitHeight + 24)
                radius: 12
                color: VkTheme.withAlpha(VkTheme.demarrage.outlineVariant, 0.5)
                border.width: 1
                border.color: VkTheme.demarrage.outline
                clip: true
                opacity: shown * focusOpacity
                transform: Translate { x: (1 - card.shown) * 0.08 * card.width }

                Behavior on focusOpacity {
                    enabled: !root.reduceMotion
                    NumberAnimation { duration: 150 }
                }

                Rectangle {
                    width: 2
                    height: parent.height
                    color: card.accent
                }
                Rectangle {
                    id: badge
                    x: 14
                    y: 12
                    width: 20
                    height: 20
                    radius: 10
                    color: card.accent
                    VkIcon {
                        anchors.centerIn: parent
                        icon: card.correct ? "check" : "close"
                        size: 10
                        color: card.onAccent
                    }
                }
                Text {
                    id: cardText
                    x: badge.x + badge.width + 10
                    y: 12
                    width: card.width - x - 12
                    text: root.cards[card.index].text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: 12
                    lineHeight: 1.45
                    color: VkTheme.demarrage.onSurface
                }
            }
        }
    }
}
