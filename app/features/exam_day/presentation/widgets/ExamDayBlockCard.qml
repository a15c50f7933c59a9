import QtQuick
import Vesk.Core
import Vesk.Ui

// One block of an attempt: its position (a check once submitted), its name, duration, state
// and the time left of a running block, and the button of the next block: under the text on a
// narrow window, at the right of the row otherwise.
ExamDayCard {
    id: root

    property var block: ({})
    property string timeLeft
    property bool narrow: false
    signal openRequested()

    readonly property bool hasAction: root.block.action !== ""

    implicitHeight: row.height + (bottomButton.visible ? 16 + bottomButton.height : 0) + 32

    Item {
        id: row
        width: parent.width
        height: Math.max(avatar.height, details.height, sideButton.visible ? sideButton.height : 0)

        Rectangle {
            id: avatar
            width: 36
            height: 36
            radius: 18
            anchors.verticalCenter: parent.verticalCenter
            color: root.block.submitted ? VkTheme.palette.primaryContainer : VkTheme.palette.surfaceContainerHighest

            VkIcon {
                anchors.centerIn: parent
                visible: root.block.submitted === true
                icon: "check"
                size: 18
                color: VkTheme.palette.onPrimaryContainer
            }
            Text {
                anchors.centerIn: parent
                visible: root.block.submitted !== true
                text: String(root.block.position)
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }
        }

        Column {
            id: details
            x: avatar.width + 16
            width: parent.width - x - (sideButton.visible ? sideButton.width + 8 : 0)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                objectName: "examDayBlockName"
                width: parent.width
                text: VkTexts.of(root.block.name)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: VkTheme.palette.onSurface
            }
            Flow {
                width: parent.width
                spacing: 8

                Text {
                    objectName: "examDayBlockMinutes"
                    text: qsTrId("examDayBlockMinutes").arg(root.block.minutes)
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: VkTheme.palette.onSurfaceVariant
                }
                ExamDayPill {
                    objectName: "examDayBlockState"
                    label: VkTexts.of(root.block.state)
                }
                Text {
                    objectName: "examDayBlockTimeLeft"
                    visible: root.timeLeft !== ""
                    text: qsTrId("examDayTimeLeft").arg(root.timeLeft)
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: VkTheme.palette.primary
                }
            }
        }

        VkPrimaryButton {
            id: sideButton
            objectName: "examDayBlockOpenSide"
            visible: root.hasAction && !root.narrow
            compact: true
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            label: root.block.action === "continue" ? qsTrId("examDayResumeBlock") : qsTrId("examDayStartBlock")
            onClicked: root.openRequested()
        }
    }

    VkPrimaryButton {
        id: bottomButton
        objectName: "examDayBlockOpen"
        visible: root.hasAction && root.narrow
        y: row.height + 16
        width: parent.width
        label: root.block.action === "continue" ? qsTrId("examDayResumeBlock") : qsTrId("examDayStartBlock")
        onClicked: root.openRequested()
    }
}
