import QtQuick
import Vesk.Core
import Vesk.Ui

// One session of the hub: its pills, its name, the date line and the one action that fits.
// In a grid cell (`fill`) the action sits at the foot of the cell.
ExamDayCard {
    id: root

    property var session: ({})
    property bool busy: false
    signal openRequested()
    signal resultRequested()

    implicitHeight: body.height + (root.session.hasActionArea ? 16 + actionHeight : 0) + 32
    readonly property real actionHeight: root.session.action !== "" ? 48 : 0

    Column {
        id: body
        width: parent.width

        Flow {
            width: parent.width
            spacing: 8

            ExamDayPill {
                objectName: "examDaySessionStatus"
                label: VkTexts.of(root.session.statusLabel)
                backgroundColor: root.session.highlighted ? VkTheme.palette.primaryContainer
                                                          : VkTheme.palette.surfaceContainerHighest
                textColor: root.session.highlighted ? VkTheme.palette.onPrimaryContainer
                                                    : VkTheme.palette.onSurfaceVariant
            }
            ExamDayPill {
                objectName: "examDaySessionLevel"
                visible: root.session.level !== ""
                label: root.session.level
            }
        }

        Item { width: 1; height: 8 }

        Text {
            objectName: "examDaySessionName"
            width: parent.width
            text: root.session.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }

        Item { width: 1; height: 4; visible: dateLine.visible }

        Text {
            id: dateLine
            objectName: "examDaySessionDate"
            visible: text !== ""
            width: parent.width
            text: VkTexts.of(root.session.dateLine)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 12
            color: VkTheme.palette.onSurfaceVariant
        }
    }

    VkPrimaryButton {
        objectName: "examDaySessionOpen"
        visible: root.session.action === "start" || root.session.action === "continue"
        width: parent.width
        y: root.fill ? parent.height - height : body.height + 16
        label: root.session.action === "continue" ? qsTrId("examDayContinue") : qsTrId("examDayStart")
        isLoading: root.busy
        onClicked: root.openRequested()
    }

    VkSecondaryButton {
        objectName: "examDaySessionResult"
        visible: root.session.action === "result"
        width: parent.width
        y: root.fill ? parent.height - height : body.height + 16
        label: qsTrId("examDayViewResult")
        onClicked: root.resultRequested()
    }
}
