import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Vocab

// One word of the home page's grid: a stripe in the entry's accent, article, lemma and level,
// the meanings, the German example and the facts; at the right the learner's mark. The whole
// card opens the entry. With `entrance` it fades in while rising 16 px, later tiles slower.
Rectangle {
    id: tile

    // A VocabEntry.
    property var entry
    property string lang: "de"
    property int tileIndex: 0
    property bool entrance: true

    readonly property color accent: VocabStyle.entryAccent(entry)
    readonly property string status: entry && entry.progressStatus ? entry.progressStatus : ""
    readonly property color knownColor: VkTheme.palette.tertiary
    readonly property var facts: VocabStyle.facts(entry)
    readonly property string meanings: VocabStyle.meaningsLine(entry, lang)
    readonly property string example: VocabStyle.primaryExample(entry)

    property real shown: 1

    signal tapped()
    signal entranceFinished()

    objectName: "vocabWordTile"
    implicitHeight: Math.max(body.implicitHeight, mark.height) + 32
    radius: 16
    color: tapArea.pressed ? Qt.darker(VkTheme.palette.surface, 1.04) : VkTheme.palette.surface
    border.width: 1
    border.color: status === "known" ? VkTheme.withAlpha(knownColor, 0.5) : VkTheme.withAlpha(accent, 0.3)
    clip: true
    opacity: shown
    transform: Translate { y: (1 - tile.shown) * 16 }

    // For a tile built again for an entry whose tile has already entered.
    function skipEntrance() {
        rise.stop();
        shown = 1;
    }

    Component.onCompleted: {
        if (entrance) {
            shown = 0;
            rise.start();
        }
    }

    NumberAnimation {
        id: rise
        target: tile
        property: "shown"
        from: 0
        to: 1
        duration: 280 + 40 * Math.min(Math.max(tile.tileIndex, 0), 12)
        easing.type: Easing.OutCubic
        onFinished: tile.entranceFinished()
    }

    // Inside the rounded corners, which a clip would not round.
    Rectangle {
        x: 1
        y: tile.radius / 2
        width: 5
        height: parent.height - tile.radius
        radius: 2.5
        color: tile.accent
    }

    Column {
        id: body
        x: 21
        y: 16
        width: tile.width - x - 16 - mark.width - 12
        spacing: 8

        Flow {
            width: parent.width
            spacing: 8

            VocabArticleChip {
                visible: article !== ""
                article: tile.entry && tile.entry.article ? tile.entry.article : ""
                accent: tile.accent
                large: false
            }
            Text {
                objectName: "vocabTileLemma"
                width: Math.min(implicitWidth, parent.width)
                text: tile.entry ? tile.entry.lemma : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 20
                font.weight: Font.Bold
                color: VkTheme.palette.onSurface
            }
            Rectangle {
                visible: levelText.text !== ""
                width: levelText.implicitWidth + 12
                height: levelText.implicitHeight + 4
                radius: height / 2
                color: VkTheme.palette.surfaceContainerHigh

                Text {
                    id: levelText
                    anchors.centerIn: parent
                    text: tile.entry && tile.entry.cefrLevel ? tile.entry.cefrLevel : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: VkTheme.palette.onSurfaceVariant
                }
            }
        }
        Text {
            objectName: "vocabTileMeanings"
            visible: text !== ""
            width: parent.width
            text: tile.meanings
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.pixelSize: 14
            color: VkTheme.palette.onSurface
        }
        Text {
            visible: text !== ""
            width: parent.width
            text: tile.example
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 13
            font.italic: true
            color: VkTheme.palette.onSurfaceVariant
        }
        Flow {
            visible: tile.facts.length > 0
            width: parent.width
            spacing: 6

            Repeater {
                model: tile.facts
                onItemAdded: function(index, item) {
                    item.accent = Qt.binding(function() { return tile.accent; });
                }

                VocabFactChip {
                    required property var modelData
                    fact: modelData
                    compact: true
                }
            }
        }
    }

    Item {
        id: mark
        objectName: "vocabTileMark"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32

        readonly property color markColor: tile.status === "known" ? tile.knownColor : VkTheme.palette.secondary

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            visible: tile.status !== ""
            color: VkTheme.withAlpha(mark.markColor, 0.16)
        }
        VkIcon {
            objectName: "vocabTileMarkIcon"
            anchors.centerIn: parent
            icon: tile.status === "known" ? "check" : tile.status === "learning" ? "refresh" : "chevron_right"
            size: 20
            color: tile.status !== "" ? mark.markColor : VkTheme.palette.onSurfaceVariant
        }
    }

    MouseArea {
        id: tapArea
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.tapped()
    }
    Accessible.role: Accessible.Button
    Accessible.name: entry ? entry.lemma : ""
}
