import QtQuick
import Vesk.Core

// One token of LuckentextBodyState in the flow of a letter: a word, a line break (the whole
// line's width; a blank line a little higher), or a gap's drop-down or review chip.
Item {
    id: tokenRoot

    property var token: ({})
    property real lineWidth: 0
    property bool reviewMode: false
    property bool selectable: true
    property string hint

    signal chosen(string gapId, string choiceId)

    readonly property string kind: token.kind || ""
    readonly property bool gapShown: kind === "gap" && token.shown === true
    // Words and gaps share the line height of the large body style, so that the inline
    // controls sit centred on the line.
    readonly property real lineHeight: 32

    // A positioner skips items of size 0: a line break keeps one pixel.
    width: kind === "break" ? lineWidth : kind === "gap" ? (gapShown ? piece.width + 4 : 0) : piece.width
    height: kind === "break" ? (token.blank === true ? 12 : 1)
          : kind === "gap" ? (gapShown ? Math.max(lineHeight, piece.height + 4) : 0) : lineHeight

    Loader {
        id: piece
        y: Math.max(0, (tokenRoot.height - height) / 2)
        sourceComponent: tokenRoot.kind === "gap" ? gapComponent : tokenRoot.kind === "word" ? wordComponent : null
    }

    Binding { target: piece.item; property: "token"; value: tokenRoot.token; when: piece.item !== null }
    Binding {
        target: piece.item; property: "reviewMode"; value: tokenRoot.reviewMode
        when: piece.item !== null && tokenRoot.kind === "gap"
    }
    Binding {
        target: piece.item; property: "interactive"; value: tokenRoot.selectable
        when: piece.item !== null && tokenRoot.kind === "gap"
    }
    Binding {
        target: piece.item; property: "hint"; value: tokenRoot.hint
        when: piece.item !== null && tokenRoot.kind === "gap"
    }
    Binding {
        target: piece.item; property: "maxWidth"; value: tokenRoot.lineWidth
        when: piece.item !== null && tokenRoot.kind === "gap"
    }
    Connections {
        target: piece.item
        ignoreUnknownSignals: true
        function onChosen(gapId: string, choiceId: string) { tokenRoot.chosen(gapId, choiceId); }
    }

    Component {
        id: wordComponent
        Text {
            property var token: ({})
            height: 32
            verticalAlignment: Text.AlignVCenter
            text: token.text || ""
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: VkTheme.palette.onSurface
        }
    }

    Component {
        id: gapComponent
        LuckentextGapDropdown {}
    }
}
