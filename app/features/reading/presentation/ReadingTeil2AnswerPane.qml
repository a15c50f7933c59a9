pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading

// Teil 2's questions, one card each: the numbered question and one radio row per option,
// lettered by position. In review the correct option is in the primary colour and a wrong
// choice in the error colour. A choice is reported with the question's id, never applied here,
// and ignored while locked or in review.
VkScrollableContent {
    id: root

    property var teil
    property var answers
    property bool review: false
    property bool locked: false

    signal optionSelected(string questionId, string optionId)

    padding: 16

    ReadingPaneState {
        id: paneState
        teil: root.teil
        answers: root.answers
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
                objectName: "readingQuestion_" + modelData.id
                width: parent.width

                Text {
                    width: parent.width
                    text: card.modelData.heading
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    font.weight: 600
                    color: VkTheme.palette.onSurface
                }

                Repeater {
                    model: card.modelData.options

                    Item {
                        id: option
                        required property var modelData
                        objectName: "readingOption_" + card.modelData.id + "_" + modelData.id
                        // Null while a choice's rows are taken down (a new answer, the block's end).
                        width: parent ? parent.width : 0
                        height: Math.max(36, label.implicitHeight + 12)

                        readonly property color tint: modelData.role === "correct" ? VkTheme.palette.primary
                            : modelData.role === "wrong" ? VkTheme.palette.error : VkTheme.palette.onSurface

                        VkIcon {
                            id: radio
                            anchors.verticalCenter: parent.verticalCenter
                            icon: option.modelData.checked ? "radio_button_checked" : "radio_button_unchecked"
                            size: 22
                            color: option.modelData.checked || option.modelData.role !== "plain"
                                ? option.tint : VkTheme.palette.onSurfaceVariant
                        }
                        Text {
                            id: label
                            objectName: "readingOptionLabel"
                            anchors.left: radio.right
                            anchors.leftMargin: 10
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: option.modelData.label
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            font.weight: option.modelData.role === "correct" ? 600 : Font.Normal
                            color: option.tint
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !root.locked && !root.review
                            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: root.optionSelected(card.modelData.id, option.modelData.id)
                        }
                    }
                }
            }
        }
    }
}
