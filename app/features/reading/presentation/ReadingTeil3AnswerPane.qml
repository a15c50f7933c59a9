pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading

// Teil 3's announcements, one card each: its letter and title, its text (four lines until
// expanded), the situations linked to it (in the error colour when one of them is wrong in
// review), an expand button and a status icon. Tapping a card while answering reports its id.
VkScrollableContent {
    id: root

    property var teil
    property var answers
    property string selectedAnnouncementId
    property bool review: false

    signal announcementTap(string announcementId)

    // The expanded announcement ids; they stay while the pane lives.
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
        selectedAnswerId: root.selectedAnnouncementId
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
                readonly property bool expanded: !!root.expandedIds[modelData.id]
                objectName: "readingAnnouncement_" + modelData.id
                width: parent.width
                selected: modelData.selected
                tappable: !root.review
                onTapped: root.announcementTap(modelData.id)

                Item {
                    width: parent.width
                    height: Math.max(lines.implicitHeight, trailing.height)

                    Column {
                        id: lines
                        width: parent.width - trailing.width - 8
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
                            objectName: "readingAnnouncementContent"
                            width: parent.width
                            text: card.modelData.content
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: card.expanded ? 100000 : 4
                            elide: Text.ElideRight
                            font.pixelSize: 14
                            color: VkTheme.palette.onSurfaceVariant
                        }
                        Text {
                            objectName: "readingAnnouncementLinked_" + card.modelData.id
                            visible: card.modelData.linkedIds !== ""
                            width: parent.width
                            text: qsTrId("readingPaneLinkedTo") + card.modelData.linkedIds
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: card.modelData.wrong ? VkTheme.palette.error : VkTheme.palette.primary
                        }
                    }

                    Row {
                        id: trailing
                        anchors.right: parent.right
                        spacing: 4

                        VkIcon {
                            objectName: "readingAnnouncementExpand_" + card.modelData.id
                            anchors.verticalCenter: parent.verticalCenter
                            icon: card.expanded ? "expand_less" : "expand_more"
                            size: 24
                            interactive: true
                            color: VkTheme.palette.onSurfaceVariant
                            tapAction: function() { root.toggleExpanded(card.modelData.id); }
                        }
                        ReadingStatusIcon {
                            objectName: "readingAnnouncementStatus_" + card.modelData.id
                            anchors.verticalCenter: parent.verticalCenter
                            status: card.modelData.status
                        }
                    }
                }
            }
        }
    }
}
