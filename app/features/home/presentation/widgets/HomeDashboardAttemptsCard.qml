import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Home

// The recent attempts as the backend lists them: a score badge (filled when it passes), the
// module and Teil, when and in which mode. A row opens its module.
Rectangle {
    id: root
    objectName: "home_dashboard_attempts_card"

    property var homeData
    property bool collapsible: false
    property bool expanded: true

    signal toggle()
    signal attemptTapped(string moduleId)

    readonly property var attempts: homeData ? homeData.attempts : []
    readonly property bool reduceMotion: AuthMotion.reduced

    radius: 16
    color: VkTheme.palette.surfaceContainerLow
    border.width: 1
    border.color: VkTheme.palette.outlineVariant
    implicitHeight: column.height + 32

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 8

        HomeDashboardCardHeader {
            objectName: "homeAttemptsHeader"
            width: parent.width
            title: qsTrId("homeRecentAttempts")
            collapsible: root.collapsible
            expanded: root.expanded
            onToggle: root.toggle()
        }

        Item {
            id: body
            objectName: "homeAttemptsBody"
            width: parent.width
            height: root.expanded ? bodyScroll.height : 0
            visible: height > 0
            clip: true

            Behavior on height {
                enabled: !root.reduceMotion
                NumberAnimation { duration: 220; easing.type: Easing.OutCubic }
            }

            Flickable {
                id: bodyScroll
                objectName: "home_dashboard_attempts_body_scroll"
                width: parent.width
                height: Math.min(330, bodyColumn.height)
                contentWidth: width
                contentHeight: bodyColumn.height
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: bodyColumn
                    width: bodyScroll.width

                    Column {
                        objectName: "homeNoAttempts"
                        visible: root.attempts.length === 0
                        width: parent.width
                        spacing: 4
                        bottomPadding: 4

                        Text {
                            width: parent.width
                            text: qsTrId("homeNoAttemptsYet")
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: VkTheme.palette.onSurface
                            wrapMode: Text.Wrap
                        }
                        Text {
                            width: parent.width
                            text: qsTrId("homeNoAttemptsHint")
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: VkTheme.palette.onSurfaceVariant
                            wrapMode: Text.Wrap
                        }
                    }

                    Repeater {
                        model: root.attempts
                        onItemAdded: function(index, item) {
                            item.threshold = Qt.binding(function() { return root.homeData.veskThresholdPercent; });
                            item.tapped.connect(root.attemptTapped);
                        }

                        Item {
                            id: row
                            required property var modelData
                            required property int index
                            property int threshold: 60
                            readonly property bool passing: HomeDashboardLabels.isPassing(modelData.score, threshold)

                            signal tapped(string moduleId)

                            objectName: "homeAttemptRow_" + index
                            width: parent ? parent.width : 0
                            height: Math.max(56, texts.height + 16) + 1

                            MouseArea {
                                objectName: "homeAttemptRowTap_" + row.index
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                Accessible.role: Accessible.Button
                                Accessible.name: attemptTitle.text
                                onClicked: row.tapped(row.modelData.moduleId)
                            }

                            Rectangle {
                                id: badge
                                objectName: "homeAttemptBadge_" + row.index
                                width: 40
                                height: 40
                                radius: 12
                                anchors.verticalCenter: parent.verticalCenter
                                color: row.passing ? VkTheme.palette.primary : VkTheme.palette.surfaceContainer

                                Text {
                                    anchors.centerIn: parent
                                    text: String(row.modelData.score)
                                    textFormat: Text.PlainText
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                    color: row.passing ? VkTheme.palette.onPrimary
                                                       : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.6)
                                }
                            }

                            Column {
                                id: texts
                                anchors.left: badge.right
                                anchors.leftMargin: 12
                                anchors.right: chevron.left
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2

                                Text {
                                    id: attemptTitle
                                    width: parent.width
                                    text: qsTrId("homeAttemptTitle")
                                              .arg(VkTexts.of(HomeDashboardLabels.moduleLabel(row.modelData.moduleId)))
                                              .arg(row.modelData.teilNumber)
                                    textFormat: Text.PlainText
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                    color: VkTheme.palette.onSurface
                                    wrapMode: Text.Wrap
                                }
                                Text {
                                    width: parent.width
                                    text: qsTrId("homeAttemptMeta")
                                              .arg(VkTexts.of(HomeDashboardLabels.relativeLabel(row.modelData.relativeTimeKey)))
                                              .arg(VkTexts.of(HomeDashboardLabels.modeLabel(row.modelData.mode)))
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    color: VkTheme.palette.onSurfaceVariant
                                    wrapMode: Text.Wrap
                                }
                            }

                            VkIcon {
                                id: chevron
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                icon: "chevron_right"
                                size: 22
                                color: VkTheme.palette.onSurfaceVariant
                                Accessible.name: qsTrId("homeRecentAttempts")
                            }

                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1
                                color: VkTheme.palette.outlineVariant
                            }
                        }
                    }
                }
            }
        }
    }
}
