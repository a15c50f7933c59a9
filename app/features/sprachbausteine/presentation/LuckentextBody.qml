import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Sprachbausteine

// One gap-text Teil as a letter: the instruction, then the body inside the exam letter with an
// inline drop-down per gap, or a review chip per gap once reviewMode is on. The view never changes
// selectedAnswers itself: its owner applies each select() and hands the new answers back. Without
// `selectable` the drop-downs are disabled.
VkScrollableContent {
    id: root

    property var teil
    property var selectedAnswers: ({})
    property bool reviewMode: false
    property bool selectable: true

    signal select(string gapId, string choiceId)

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real side: VkLayout.isMobile(layoutWidth) ? 16 : 24

    LuckentextBodyState {
        id: bodyState
        teil: root.teil
        selectedAnswers: root.selectedAnswers || ({})
    }

    Column {
        x: root.side
        width: parent.width - 2 * root.side
        topPadding: root.side
        // Room for the page's floating button below the last lines.
        bottomPadding: 88
        spacing: 8

        LuckentextExerciseHeader {
            width: parent.width
            instruction: root.teil ? root.teil.instruction : ""
        }

        VkExamLetterDocument {
            objectName: "luckentextLetter"
            width: parent.width

            Flow {
                id: letter
                objectName: "luckentextText"
                width: parent.width

                Repeater {
                    model: bodyState.tokens

                    delegate: Item {
                        id: cell
                        required property var modelData
                        readonly property string kind: modelData.kind
                        readonly property bool blankLine: modelData.blank === true
                        // Words and gaps share the line height of the large body style, so
                        // that the inline controls sit centred on the line.
                        width: kind === "break" ? letter.width : piece.width
                        // A positioner skips items of height 0: a line break keeps one pixel.
                        height: kind === "break" ? (blankLine ? 12 : 1) : piece.height

                        Loader {
                            id: piece
                            sourceComponent: cell.kind === "gap" ? gapComponent
                                           : cell.kind === "word" ? wordComponent : null
                        }

                        Component {
                            id: wordComponent
                            Text {
                                height: 32
                                verticalAlignment: Text.AlignVCenter
                                text: cell.modelData.text
                                textFormat: Text.PlainText
                                font.pixelSize: 16
                                color: VkTheme.palette.onSurface
                            }
                        }

                        Component {
                            id: gapComponent
                            Item {
                                width: dropdown.shown ? dropdown.width + 4 : 0
                                height: dropdown.shown ? Math.max(32, dropdown.height + 4) : 0

                                LuckentextGapDropdown {
                                    id: dropdown
                                    anchors.verticalCenter: parent.verticalCenter
                                    token: cell.modelData
                                    reviewMode: root.reviewMode
                                    interactive: root.selectable
                                    hint: qsTrId("sprachbausteineGapHint")
                                    maxWidth: letter.width
                                    onChosen: function(gapId, choiceId) { root.select(gapId, choiceId); }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
