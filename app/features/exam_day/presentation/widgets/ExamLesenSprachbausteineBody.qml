pragma ComponentBehavior: Bound

import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.ExamDay

// The Lesen and Sprachbausteine block: a chip per Teil, then the shown Teil with the reading
// panes (two tabs below 1024 px) or the gap-text letter. The answers are the block session's:
// the panes show what it holds, and every choice goes back into it.
Item {
    id: root

    property var blockPage: null

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width

    ExamLesenBodyState {
        id: lesen
        objectName: "examLesenBodyState"
        page: root.blockPage
    }

    Text {
        objectName: "examLesenFailed"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: lesen.failed
        text: qsTrId("examDayPaperMissing")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        color: VkTheme.palette.onSurface
    }

    ExamChoiceChips {
        id: chips
        objectName: "examLesenChips"
        visible: !lesen.failed
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52
        chips: {
            const list = [];
            const tabs = lesen.tabs;
            for (let i = 0; i < tabs.length; ++i)
                list.push({ label: VkTexts.of(tabs[i].label), answered: tabs[i].answered });
            return list;
        }
        selected: lesen.shownTab
        onChosen: index => lesen.selectedTab = index
    }
    Rectangle {
        id: divider
        visible: !lesen.failed
        anchors { left: parent.left; right: parent.right; top: chips.bottom }
        height: 1
        color: VkTheme.palette.outlineVariant
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: divider.bottom; bottom: parent.bottom }
        visible: !lesen.failed

        // Keyed by the shown Teil's question key: a change of tab builds its panes afresh.
        Repeater {
            model: lesen.shownKey !== "" ? [lesen.shownKey] : []
            delegate: ExamLesenTeilView {
                required property string modelData
                objectName: "examLesenTeil_" + modelData
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                bodyState: lesen
                compact: !VkLayout.isDesktop(root.layoutWidth)
            }
        }
    }
}
