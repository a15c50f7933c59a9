import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Writing

// The preparation of a writing Teil: its seconds count down in the bar while the learner orders
// the content points and ticks the checklist; at the end, or at "Weiter", the writing page
// replaces this one. "Beenden" leaves and forgets the preparation.
Rectangle {
    id: page
    objectName: "writingVorbereitungPage"

    property string teilId
    property bool timed: false

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real sidePadding: VkLayout.isMobile(layoutWidth) ? 16 : 24

    color: VkTheme.palette.scaffoldBackground

    WritingVorbereitungController {
        id: prep
        teilId: page.teilId
        timed: page.timed
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56

        VkTertiaryButton {
            id: leave
            objectName: "writingPrepLeave"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            label: qsTrId("writingLeave")
            onClicked: prep.quit()
        }

        Text {
            objectName: "writingPrepTitle"
            anchors.left: leave.right
            anchors.leftMargin: 8
            anchors.right: time.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("writingPrepTitle")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
        }

        Text {
            id: time
            objectName: "writingPrepTime"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: prep.timeText
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Bold
            color: VkTheme.palette.primary
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: VkTheme.palette.outlineVariant
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        VkSpinner {
            objectName: "writingPrepLoading"
            anchors.centerIn: parent
            width: 36
            height: 36
            visible: !prep.failed && !prep.started
            color: VkTheme.palette.primary
        }

        Text {
            objectName: "writingPrepError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: prep.failed
            text: qsTrId("writingPrepNetworkError")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
            color: VkTheme.palette.onSurface
        }

        WritingVorbereitungPanel {
            objectName: "writingPrepPanel"
            anchors.fill: parent
            visible: prep.started
            bulletOrder: prep.bulletOrder
            checklist: prep.checklist
            checkedItems: prep.checkedItems
            closingReminder: prep.closingReminder
            horizontalPadding: page.sidePadding
            onReorder: function(oldIndex, newIndex) { prep.reorder(oldIndex, newIndex); }
            onToggle: function(item) { prep.toggle(item); }
            onContinued: prep.finish()
        }
    }
}
