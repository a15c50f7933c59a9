import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Vocab

// One flashcard: the word on its front, its meanings, facts and forms on its back. It turns over
// (520 ms) when `flipped` changes, from wherever it stands. `progress` is the swipe, -1 to 1:
// the border, shadow and stamp take the colour of the side it would count for.
Item {
    id: card

    // A VocabEntry.
    property var entry
    property string lang: "de"
    property bool flipped: false
    property real progress: 0
    property bool openable: false

    signal tapped()
    signal openEntry()

    readonly property color accent: entry ? VocabStyle.entryAccent(entry) : VkTheme.palette.primary
    readonly property real intensity: Math.min(Math.abs(progress), 1)
    readonly property color swipeColor: progress >= 0 ? VkTheme.palette.tertiary : VkTheme.palette.secondary
    readonly property bool backShown: turn >= 0.5

    // 0 on the front, 1 on the back.
    property real turn: flipped ? 1 : 0
    Behavior on turn {
        NumberAnimation { duration: 520; easing.type: Easing.InOutCubic }
    }

    function mix(a, b, t) {
        return Qt.rgba(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    }

    // The shadow: an offset, softened frame behind the card.
    Rectangle {
        anchors.fill: frame
        anchors.topMargin: 12
        anchors.bottomMargin: -12
        radius: 24
        color: card.mix(VkTheme.withAlpha(VkTheme.palette.shadow, 0.12), VkTheme.withAlpha(card.swipeColor, 0.4),
                        card.intensity)
        opacity: 0.6
        visible: !card.backShown || card.turn === 1
    }

    Rectangle {
        id: frame
        objectName: "vocabSwipeCardFrame"
        anchors.fill: parent
        radius: 24
        color: VkTheme.palette.surface
        border.width: 2 + 2 * card.intensity
        border.color: card.mix(VkTheme.withAlpha(card.accent, 0.5), card.swipeColor, card.intensity)
        clip: true
        scale: 1 + 0.04 * Math.sin(Math.PI * card.turn)
        transform: Rotation {
            origin.x: frame.width / 2
            origin.y: frame.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: card.backShown ? card.turn * 180 - 180 : card.turn * 180
        }

        // Inside the rounded corners, which a clip would not round.
        Rectangle {
            x: frame.radius
            y: frame.border.width
            width: parent.width - 2 * x
            height: 6
            radius: 3
            color: card.accent
        }

        // The front: part of speech and level, article and lemma, the hint to turn it.
        Column {
            objectName: "vocabSwipeCardFront"
            visible: !card.backShown
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 0

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8

                VkIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: VocabStyle.posIcon(card.entry ? card.entry.pos : "")
                    size: 20
                    color: card.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property string labelId: VocabStyle.posLabelId(card.entry ? card.entry.pos : "")
                    text: labelId !== "" ? qsTrId(labelId) : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: card.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    leftPadding: 8
                    text: card.entry && card.entry.cefrLevel ? card.entry.cefrLevel : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: VkTheme.palette.onSurfaceVariant
                }
            }
            Item { width: 1; height: 24 }
            VocabArticleChip {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: article !== ""
                article: card.entry && card.entry.pos === "noun" && card.entry.article ? card.entry.article : ""
                accent: card.accent
                large: true
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "vocabSwipeCardLemma"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.entry ? card.entry.lemma : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 24
                font.pixelSize: 44
                font.weight: Font.Black
                font.letterSpacing: -1
                color: VkTheme.palette.onSurface
            }
            Item { width: 1; height: 36 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                spacing: 8

                VkIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "info_outline"
                    size: 20
                    color: VkTheme.palette.onSurfaceVariant
                }
                Text {
                    width: Math.min(implicitWidth, card.width - 48 - 28)
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("vocabDeckFrontHint")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 12
                    color: VkTheme.palette.onSurfaceVariant
                }
            }
        }

        // The back: meanings, facts and forms, scrolling where they need it.
        VkScrollableContent {
            id: backScroll
            objectName: "vocabSwipeCardBack"
            visible: card.backShown
            anchors.fill: parent
            anchors.topMargin: 6

            Column {
                id: backColumn
                x: 16
                width: backScroll.width - 32
                topPadding: 24
                bottomPadding: 16
                spacing: 16

                readonly property var senses: VocabStyle.senses(card.entry, card.lang)
                readonly property var facts: VocabStyle.facts(card.entry)

                Flow {
                    width: parent.width
                    spacing: 8

                    VocabArticleChip {
                        visible: article !== ""
                        article: card.entry && card.entry.pos === "noun" && card.entry.article ? card.entry.article : ""
                        accent: card.accent
                        large: false
                    }
                    Text {
                        width: Math.min(implicitWidth, parent.width)
                        text: card.entry ? card.entry.lemma : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 24
                        font.weight: Font.Black
                        color: card.accent
                    }
                }
                Flow {
                    visible: backColumn.facts.length > 0
                    width: parent.width
                    spacing: 8

                    Repeater {
                        model: backColumn.facts
                        onItemAdded: function(index, item) {
                            item.accent = Qt.binding(function() { return card.accent; });
                        }

                        VocabFactChip {
                            required property var modelData
                            fact: modelData
                            compact: true
                        }
                    }
                }
                Repeater {
                    id: senseRepeater
                    model: backColumn.senses.slice(0, 3)
                    onItemAdded: function(index, item) {
                        item.width = Qt.binding(function() { return backScroll.width - 32; });
                        item.lemma = Qt.binding(function() { return card.entry ? card.entry.lemma : ""; });
                        item.accent = Qt.binding(function() { return card.accent; });
                        item.number = card.entry && card.entry.senses.length >= 2 ? index + 1 : 0;
                    }

                    VocabSenseCard {
                        required property var modelData
                        sense: modelData
                        compact: true
                    }
                }
                Text {
                    objectName: "vocabSwipeCardMore"
                    visible: card.entry ? card.entry.senses.length > 3 : false
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: card.entry ? qsTrId("vocabSensesMore").arg(card.entry.senses.length - 3) : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: card.accent

                    TapHandler {
                        onTapped: card.openEntry()
                    }
                }
                VocabConjugationTable {
                    visible: card.entry ? VocabStyle.hasConjugation(card.entry) : false
                    width: parent.width
                    entry: card.entry
                    accent: card.accent
                }
            }
        }

        TapHandler {
            onTapped: card.tapped()
        }
    }

    // The stamp: which way the swipe will count, at full strength at the commit distance.
    Rectangle {
        objectName: "vocabSwipeStamp"
        visible: card.intensity > 0.05
        opacity: card.intensity
        y: 36
        x: card.progress > 0 ? 24 : card.width - 24 - width
        rotation: card.progress > 0 ? -0.2 * 180 / Math.PI : 0.2 * 180 / Math.PI
        width: stampText.implicitWidth + 32
        height: stampText.implicitHeight + 16
        radius: 12
        color: "transparent"
        border.width: 4
        border.color: card.swipeColor

        Text {
            id: stampText
            objectName: "vocabSwipeStampText"
            anchors.centerIn: parent
            text: card.progress > 0 ? qsTrId("vocabDeckStampKnown") : qsTrId("vocabDeckStampLearning")
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.weight: Font.Black
            font.letterSpacing: 2
            color: card.swipeColor
        }
    }
}
