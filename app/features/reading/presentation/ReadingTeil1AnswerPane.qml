pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading

// Teil 1's titles, one card each: its letter and wording, the texts linked to it (in the error
// colour when one of them is wrong in review) and a status icon. Tapping a card while answering
// reports its id.
VkScrollableContent {
    id: root

    property var teil
    property var answers
    property string selectedTitleId
    property bool review: false

    signal titleTap(string titleId)

    padding: 16

    ReadingPaneState {
        id: paneState
        teil: root.teil
        answers: root.answers
        selectedAnswerId: root.selectedTitleId
        review: root.review
    }

    Column {
        width: parent.width
        spacing: 12

        Repeater {
            model: paneState.answerCards

            ReadingMatchCard {
                id: card
                required property var modelData
                objectName: "readingTitle_" + modelData.id
                width: parent.width
                selected: modelData.selected
                tappable: !root.review
                onTapped: root.titleTap(modelData.id)

                Item {
                    width: parent.width
                    height: Math.max(lines.implicitHeight, status.height)

                    Column {
                        id: lines
                        width: parent.width - status.width - 8
                        spacing: 4

                        Text {
                            width: parent.width
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            font.weight: 600
                            color: VkTheme.palette.onSurface
                        }
                        Text {
                            objectName: "readingTitleLinked_" + card.modelData.id
                            visible: card.modelData.linkedIds !== ""
                            width: parent.width
                            text: qsTrId("readingPaneLinkedTo") + card.modelData.linkedIds
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: card.modelData.wrong ? VkTheme.palette.error : VkTheme.palette.primary
                        }
                    }

                    ReadingStatusIcon {
                        id: status
                        objectName: "readingTitleStatus_" + card.modelData.id
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        status: card.modelData.status
                    }
                }
            }
        }
    }
}
