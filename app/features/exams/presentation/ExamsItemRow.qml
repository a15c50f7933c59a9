import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Exams

// One exercise of the exam catalogue: its picture, title with status and score pills, duration
// and source, on desktop-wide windows a progress column, and the action that opens it. Only the
// action reacts to taps.
Item {
    id: root

    // An ExamCatalogItem.
    property var item
    property bool desktop: false

    signal open(var item)

    readonly property string moduleId: item ? item.moduleId : ""
    readonly property bool passes: item ? ExamsPageRules.scorePasses(item.scorePercent) : false
    readonly property bool hasScore: item ? item.scorePercent !== undefined && item.scorePercent !== null : false
    // Phone widths leave the texts little room beside the action: smaller picture and action.
    readonly property bool narrow: width < 440
    readonly property real pictureHeight: desktop ? 64 : narrow ? 40 : 48
    // The Teil pictures are 3:2 with the Teil's number at their left edge: the whole picture at
    // that shape, not a square cut of it.
    readonly property real pictureWidth: pictureHeight * 3 / 2

    // Translates a label made of several text keys and joins the parts as they stand.
    function joined(parts) {
        let shown = "";
        for (let i = 0; i < parts.length; ++i)
            shown += VkTexts.of(parts[i]);
        return shown;
    }

    implicitHeight: Math.max(pictureHeight, texts.implicitHeight, action.implicitHeight) + 24

    // A rounded label whose fill carries meaning; its text in the colour made to go on that fill.
    component Pill: Rectangle {
        id: pill
        property alias text: pillLabel.text
        property bool marked: false
        implicitWidth: pillLabel.implicitWidth + 16
        implicitHeight: pillLabel.implicitHeight + 6
        width: parent ? Math.min(implicitWidth, parent.width) : implicitWidth
        height: implicitHeight
        radius: height / 2
        Text {
            id: pillLabel
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 16)
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: pill.marked ? VkTheme.palette.onSecondaryContainer : VkTheme.palette.onSurface
            wrapMode: Text.Wrap
        }
        color: marked ? VkTheme.palette.secondaryContainer : VkTheme.palette.surfaceContainerHighest
    }

    Row {
        id: line
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: root.narrow ? 10 : 12

        Item {
            id: picture
            objectName: "examsItemPicture"
            anchors.verticalCenter: parent.verticalCenter
            width: root.pictureWidth
            height: root.pictureHeight

            VkModuleThumbnail {
                objectName: "examsItemThumbnail"
                anchors.fill: parent
                visible: root.item ? ExamsPageRules.hasPicture(root.item.imagePath) : false
                imagePath: visible ? root.item.imagePath : null
                moduleId: root.moduleId
                radius: 12
            }
            Rectangle {
                objectName: "examsItemIconBox"
                anchors.fill: parent
                visible: root.item ? !ExamsPageRules.hasPicture(root.item.imagePath) : false
                radius: 12
                color: root.item && root.item.isOfficial ? VkTheme.palette.primary
                                                        : VkTheme.palette.surfaceContainerHighest
                VkIcon {
                    objectName: "examsItemIcon"
                    anchors.centerIn: parent
                    icon: ExamsUiLabels.moduleIcon(root.moduleId)
                    size: root.pictureHeight / 2
                    color: root.item && root.item.isOfficial ? VkTheme.palette.onPrimary : VkTheme.palette.primary
                }
            }
        }

        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, line.width - picture.width - action.width - (progress.visible ? progress.width : 0)
                            - line.spacing * (progress.visible ? 3 : 2))
            spacing: 4

            Flow {
                width: parent.width
                spacing: 6

                // The title's width on one line, measured apart from it: a width read from the
                // title's own implicit width loops while it lays itself out narrower than a word of
                // it (as it is for a moment when the window leaves the desktop width, before the
                // row drops its progress column).
                TextMetrics {
                    id: titleLine
                    font: title.font
                    text: title.text
                }
                Text {
                    id: title
                    objectName: "examsItemTitle"
                    width: Math.min(Math.ceil(titleLine.advanceWidth), parent.width)
                    text: root.item ? root.item.title : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                }
                Pill {
                    objectName: "examsItemStatusPill"
                    text: root.item ? VkTexts.of(ExamsUiLabels.statusLabel(root.item.status)) : ""
                    marked: root.item ? root.item.status === "inProgress" : false
                }
                Pill {
                    objectName: "examsItemScorePill"
                    visible: root.hasScore
                    text: root.hasScore ? VkTexts.of(ExamsPageRules.scoreLabel(root.item.scorePercent)) : ""
                    // A score under the pass line stands out.
                    marked: !root.passes
                }
            }

            Text {
                objectName: "examsItemMeta"
                width: parent.width
                text: root.item ? root.joined(ExamsUiLabels.itemMeta(root.item)) : ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }

        Column {
            id: progress
            objectName: "examsItemProgress"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.desktop
            width: 120
            spacing: 6

            Rectangle {
                objectName: "examsItemProgressBar"
                width: parent.width
                height: 6
                radius: 3
                color: VkTheme.palette.surfaceContainerHighest
                readonly property real value: root.item ? ExamsPageRules.progressValue(root.item.scorePercent) : 0
                readonly property color barColor: root.passes ? VkTheme.palette.primary : VkTheme.palette.secondary

                Rectangle {
                    width: parent.width * parent.value
                    height: parent.height
                    radius: parent.radius
                    color: parent.barColor
                }
            }
            Text {
                objectName: "examsItemWhen"
                width: parent.width
                text: root.item ? VkTexts.of(ExamsUiLabels.whenLabel(root.item)) : ""
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.Medium
                color: VkTheme.palette.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }

        Button {
            id: action
            objectName: "examsItemAction"
            anchors.verticalCenter: parent.verticalCenter
            // One width for every action on desktop-wide windows, so the progress columns line up.
            width: root.desktop ? Math.max(implicitWidth, 148) : implicitWidth
            leftPadding: root.narrow ? 12 : 16
            rightPadding: root.narrow ? 12 : 16
            topPadding: 10
            bottomPadding: 10
            text: root.item ? VkTexts.of(ExamsUiLabels.ctaLabel(root.item.status, root.moduleId)) : ""
            Accessible.name: text
            onClicked: root.open(root.item)

            background: Rectangle {
                radius: height / 2
                color: VkTheme.palette.primary
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: VkTheme.palette.onPrimary
                    opacity: action.pressed ? 0.12 : (action.hovered ? 0.08 : 0)
                }
            }
            contentItem: Text {
                text: action.text
                textFormat: Text.PlainText
                font.pixelSize: root.narrow ? 13 : 14
                font.weight: Font.DemiBold
                color: VkTheme.palette.onPrimary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
