import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vesk.Core
import Vesk.Ui

// The live topic as a card: the label, the title, the description and the talking points; with a
// shuffle action (the host's) a button to change the topic. Compact: the narrow layout, where the
// panel has a fixed height: there the whole card scrolls (the points alone would have no room left
// to scroll in), so every point and the button can be reached.
Rectangle {
    id: root

    // {title, description, talkingPoints: [text]} as the socket gave it; texts shown as plain text.
    property var topic: ({})
    property string label
    property string shuffleLabel
    // A function called on tap, or null: no button.
    property var shuffleAction: null
    property bool compact: false

    readonly property string title: topic && topic.title ? String(topic.title) : ""
    readonly property string description: topic && topic.description ? String(topic.description) : ""
    readonly property var talkingPoints: topic && topic.talkingPoints ? topic.talkingPoints : []
    readonly property int padding: compact ? 14 : 20

    implicitHeight: column.implicitHeight + 2 * padding
    radius: 16
    color: VkTheme.palette.surfaceContainerLow
    border.width: 1
    border.color: VkTheme.palette.outlineVariant

    Flickable {
        id: body
        objectName: "speakingPeerTopicBody"
        anchors.fill: parent
        anchors.margins: root.padding
        contentWidth: width
        contentHeight: root.compact ? column.implicitHeight : height
        interactive: root.compact && contentHeight > height
        clip: root.compact
        boundsBehavior: Flickable.StopAtBounds

        ScrollIndicator.vertical: ScrollIndicator {
            objectName: "speakingPeerTopicScrollIndicator"
            active: body.interactive
        }

        ColumnLayout {
            id: column
            width: body.width
            height: root.compact ? implicitHeight : body.height
            spacing: 8

            Text {
                objectName: "speakingPeerTopicLabel"
                Layout.fillWidth: true
                text: root.label.toUpperCase()
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                font.weight: Font.DemiBold
                font.letterSpacing: 0.8
                color: VkTheme.palette.onSurfaceVariant
            }

            Text {
                objectName: "speakingPeerTopicTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: root.compact ? 17 : 20
                font.weight: Font.Bold
                color: VkTheme.palette.primary
            }

            Text {
                objectName: "speakingPeerTopicDescription"
                Layout.fillWidth: true
                visible: root.description !== ""
                text: root.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: root.compact ? 6 : 16
                elide: Text.ElideRight
                font.pixelSize: 14
                lineHeight: 1.2
                color: VkTheme.palette.onSurface
            }

            Flickable {
                id: points
                objectName: "speakingPeerTopicPoints"
                Layout.fillWidth: true
                Layout.fillHeight: !root.compact
                Layout.preferredHeight: pointsColumn.implicitHeight
                Layout.minimumHeight: root.compact ? pointsColumn.implicitHeight : Math.min(pointsColumn.implicitHeight, 48)
                visible: root.talkingPoints.length > 0
                contentHeight: pointsColumn.implicitHeight
                interactive: !root.compact && contentHeight > height
                clip: !root.compact
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: pointsColumn
                    width: points.width
                    spacing: 8

                    Repeater {
                        model: root.talkingPoints

                        delegate: Rectangle {
                            id: point
                            required property var modelData
                            objectName: "speakingPeerTopicPoint"
                            width: parent ? parent.width : 0
                            implicitHeight: pointText.implicitHeight + 16
                            radius: 10
                            color: "transparent"
                            border.width: 1
                            border.color: VkTheme.palette.outlineVariant

                            Rectangle {
                                id: dot
                                x: 12
                                y: 8 + (pointText.font.pixelSize * 1.2 - height) / 2 + 1
                                width: 6
                                height: 6
                                radius: 3
                                color: VkTheme.palette.secondary
                            }

                            Text {
                                id: pointText
                                anchors.left: dot.right
                                anchors.leftMargin: 10
                                anchors.right: parent.right
                                anchors.rightMargin: 12
                                y: 8
                                text: String(point.modelData)
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 14
                                color: VkTheme.palette.onSurface
                            }
                        }
                    }
                }
            }

            Item {
                Layout.fillHeight: true
                visible: root.talkingPoints.length === 0 && !root.compact
            }

            AbstractButton {
                id: shuffle
                objectName: "speakingPeerTopicShuffle"
                Layout.alignment: Qt.AlignLeft
                Layout.maximumWidth: column.width
                visible: typeof root.shuffleAction === "function"
                implicitHeight: 44
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                leftPadding: 12
                rightPadding: 12
                hoverEnabled: true
                Accessible.name: root.shuffleLabel
                onClicked: root.shuffleAction.call(null)

                background: Rectangle {
                    radius: 12
                    color: VkTheme.palette.primary
                    opacity: shuffle.pressed ? 0.12 : (shuffle.hovered ? 0.08 : 0)
                }

                contentItem: Row {
                    spacing: 8

                    VkIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "shuffle"
                        size: 20
                        color: VkTheme.palette.primary
                    }

                    Text {
                        objectName: "speakingPeerTopicShuffleLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        // From the column, not the button's own width: that width follows this
                        // label, and a label measured against it came out empty, leaving the button
                        // no wider than its icon.
                        width: Math.min(implicitWidth,
                            Math.max(0, column.width - shuffle.leftPadding - shuffle.rightPadding - 28))
                        text: root.shuffleLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: VkTheme.palette.primary
                    }
                }
            }
        }
    }
}
