import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Vesk.Core
import Vesk.Ui

// Frames a letter or an e-mail of exam material as a sheet under an envelope band. It takes
// the whole width it is given up to 720 (the full width on a phone) at the top centre, and
// its height from the content placed inside it; it does not scroll.
Item {
    id: root

    default property alias content: contentHolder.data
    // The colour behind the letter, painted into its rounded corners.
    property color backdropColor: VkTheme.palette.scaffoldBackground

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: VkLayout.isMobile(layoutWidth)
    readonly property real maxWidth: compact ? width : 720
    readonly property real contentSide: compact ? 16 : 24
    readonly property real contentTop: compact ? 16 : 24
    readonly property real contentBottom: compact ? 24 : 28
    readonly property real mailIconSize: compact ? 20 : 40
    readonly property real elevation: compact ? 1 : 2
    readonly property color shadowColor: VkTheme.withAlpha(VkTheme.palette.shadow.a > 0 ? VkTheme.palette.shadow : "black", 0.14)

    implicitHeight: card.height + elevation * 2

    Rectangle {
        objectName: "vkLetterShadow"
        x: card.x
        y: card.y + root.elevation
        width: card.width
        height: card.height + root.elevation
        radius: 24
        color: root.shadowColor
    }

    Item {
        id: card
        objectName: "vkLetterCard"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, root.maxWidth)
        height: column.height

        Rectangle {
            anchors.fill: parent
            radius: 24
            color: VkTheme.palette.surface
        }

        Column {
            id: column
            width: parent.width

            // The envelope band.
            Rectangle {
                objectName: "vkLetterHeader"
                width: parent.width
                height: headerRow.implicitHeight + 32
                color: "transparent"

                // Diagonal, top left to bottom right.
                Shape {
                    id: band
                    anchors.fill: parent
                    ShapePath {
                        strokeWidth: -1
                        fillGradient: LinearGradient {
                            x1: 0
                            y1: 0
                            x2: band.width
                            y2: band.height
                            GradientStop { position: 0; color: VkTheme.palette.primary }
                            GradientStop { position: 1; color: VkTheme.blend(VkTheme.palette.onPrimary, 0.08, VkTheme.palette.primary) }
                        }
                        startX: 0
                        startY: 0
                        PathLine { x: band.width; y: 0 }
                        PathLine { x: band.width; y: band.height }
                        PathLine { x: 0; y: band.height }
                        PathLine { x: 0; y: 0 }
                    }
                }

                RowLayout {
                    id: headerRow
                    anchors.fill: parent
                    anchors.leftMargin: root.compact ? 16 : 24
                    anchors.rightMargin: root.compact ? 16 : 24
                    anchors.topMargin: 16
                    anchors.bottomMargin: 16

                    // Address lines.
                    Column {
                        Layout.alignment: Qt.AlignVCenter
                        spacing: 4
                        Repeater {
                            model: [48, 72, 36]
                            Rectangle {
                                required property int modelData
                                width: modelData
                                height: 1
                                radius: 0.5
                                color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.55)
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    Rectangle {
                        objectName: "vkLetterMailBadge"
                        Layout.alignment: Qt.AlignVCenter
                        implicitWidth: root.mailIconSize + 16
                        implicitHeight: implicitWidth
                        radius: width / 2
                        color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.18)
                        border.width: 1
                        border.color: VkTheme.withAlpha(VkTheme.palette.onPrimary, 0.28)
                        VkIcon {
                            objectName: "vkLetterMailIcon"
                            anchors.centerIn: parent
                            icon: "mail"
                            size: root.mailIconSize
                            color: VkTheme.palette.onPrimary
                        }
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: VkTheme.withAlpha(VkTheme.palette.outlineVariant, 0.35)
            }

            // The sheet, with its accent bar along the whole left edge.
            Rectangle {
                objectName: "vkLetterSheet"
                width: parent.width
                height: contentHolder.height + root.contentTop + root.contentBottom
                color: VkTheme.palette.surfaceContainerLowest

                Rectangle {
                    objectName: "vkLetterAccent"
                    width: 4
                    height: parent.height
                    color: VkTheme.withAlpha(VkTheme.palette.primary, 0.85)
                }

                Item {
                    id: contentHolder
                    objectName: "vkLetterContent"
                    x: 4 + root.contentSide
                    y: root.contentTop
                    width: parent.width - 4 - 2 * root.contentSide
                    height: childrenRect.height
                }
            }
        }

        VkRoundedCornerMask {
            anchors.fill: parent
            radius: 24
            color: root.backdropColor
        }

        Rectangle {
            anchors.fill: parent
            radius: 24
            color: "transparent"
            border.width: 1
            border.color: VkTheme.withAlpha(VkTheme.palette.outlineVariant, 0.65)
        }
    }
}
