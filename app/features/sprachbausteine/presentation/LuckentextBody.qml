import QtQuick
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
                    onItemAdded: function(index, item) {
                        item.lineWidth = Qt.binding(function() { return letter.width; });
                        item.reviewMode = Qt.binding(function() { return root.reviewMode; });
                        item.selectable = Qt.binding(function() { return root.selectable; });
                        item.hint = Qt.binding(function() { return qsTrId("sprachbausteineGapHint"); });
                        item.chosen.connect(function(gapId, choiceId) { root.select(gapId, choiceId); });
                    }

                    LuckentextBodyToken {
                        required property var modelData
                        token: modelData
                    }
                }
            }
        }
    }
}
