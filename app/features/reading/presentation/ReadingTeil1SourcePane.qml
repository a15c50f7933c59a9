pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading

// Teil 1's texts, one card each: its number, the sender and recipient lines, the text (four
// lines until expanded) and, in review, the verdict, else the title picked for it. Tapping a
// card while answering reports its id; the expand button works in review too.
VkScrollableContent {
    id: root

    property var teil
    property var answers
    property string selectedTextId
    property bool review: false
    property string placeholder: "—"

    signal textTap(string textId)

    // The expanded text ids; they stay while the pane lives.
    property var expandedIds: ({})

    function toggleExpanded(id) {
        const next = Object.assign({}, expandedIds);
        if (next[id])
            delete next[id];
        else
            next[id] = true;
        expandedIds = next;
    }

    padding: 16

    ReadingPaneState {
        id: paneState
        teil: root.teil
        answers: root.answers
        selectedSourceId: root.selectedTextId
        review: root.review
    }

    Column {
        width: parent.width
        spacing: 12

        Repeater {
            model: paneState.sourceCards

            ReadingMatchCard {
                id: card
                required property var modelData
                readonly property bool expanded: !!root.expandedIds[modelData.id]
                objectName: "readingText_" + modelData.id
                width: parent.width
                selected: modelData.selected
                tappable: !root.review
                onTapped: root.textTap(modelData.id)

                Item {
                    width: parent.width
                    height: Math.max(lines.implicitHeight, expand.height)

                    Column {
                        id: lines
                        width: parent.width - expand.width - 8
                        spacing: 4

                        Text {
                            width: parent.width
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 16
                            font.weight: 600
                            color: VkTheme.palette.onSurface
                        }
                        Text {
                            visible: card.modelData.von !== ""
                            width: parent.width
                            text: qsTrId("readingPaneFrom") + ": " + card.modelData.von
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: VkTheme.palette.onSurfaceVariant
                        }
                        Text {
                            visible: card.modelData.an !== ""
                            width: parent.width
                            text: qsTrId("readingPaneTo") + ": " + card.modelData.an
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: VkTheme.palette.onSurfaceVariant
                        }
                        Item {
                            visible: card.modelData.von !== "" || card.modelData.an !== ""
                            width: 1
                            height: 0
                        }
                        Text {
                            objectName: "readingTextBody"
                            width: parent.width
                            text: card.modelData.body
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: card.expanded ? 100000 : 4
                            elide: Text.ElideRight
                            font.pixelSize: 15
                            color: VkTheme.palette.onSurface
                        }
                        LesenMatchReviewLine {
                            objectName: "readingTextReview"
                            visible: card.modelData.showReview
                            isCorrect: card.modelData.reviewCorrect
                            chosenLabel: card.modelData.chosenLabel
                            expectedLabel: card.modelData.expectedLabel
                            placeholder: root.placeholder
                        }
                        Text {
                            objectName: "readingTextSelected"
                            visible: card.modelData.selectedLetter !== ""
                            width: parent.width
                            text: qsTrId("readingPaneSelected") + card.modelData.selectedLetter
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            color: VkTheme.palette.primary
                        }
                    }

                    VkIcon {
                        id: expand
                        objectName: "readingTextExpand_" + card.modelData.id
                        anchors.right: parent.right
                        icon: card.expanded ? "expand_less" : "expand_more"
                        size: 24
                        interactive: true
                        color: VkTheme.palette.onSurfaceVariant
                        tapAction: function() { root.toggleExpanded(card.modelData.id); }
                    }
                }
            }
        }
    }
}
