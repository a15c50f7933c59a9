import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// The inline control of one gap: a compact drop-down on a lightly tinted background while
// answering, the review chip once the answers are reviewed. A gap without choices takes no space.
Item {
    id: root

    // One "gap" token of LuckentextBodyState.
    property var token: ({})
    property bool reviewMode: false
    property bool interactive: true
    property string hint
    property string placeholder: "—"
    property real maxWidth: 400

    signal chosen(string gapId, string choiceId)

    readonly property bool shown: token.shown === true
    readonly property int selectedIndex: token.currentIndex !== undefined ? token.currentIndex : -1

    // A ComboBox moves to its first item when it gets a model: the token's choice stands.
    function showSelection() {
        combo.currentIndex = root.selectedIndex;
    }
    onSelectedIndexChanged: showSelection()
    visible: shown
    implicitWidth: !shown ? 0 : (reviewMode ? chip.width : combo.implicitWidth)
    implicitHeight: !shown ? 0 : (reviewMode ? chip.height : combo.implicitHeight)
    width: implicitWidth
    height: implicitHeight

    // The control moves itself after its count changed: set the token's choice again afterwards.
    Timer {
        id: afterModel
        interval: 0
        onTriggered: root.showSelection()
    }

    LuckentextGapReviewChip {
        id: chip
        visible: root.reviewMode
        isCorrect: root.token.isCorrect === true
        selectedText: root.token.selectedText || ""
        correctText: root.token.correctText || ""
        placeholder: root.placeholder
        maxWidth: root.maxWidth
    }

    ComboBox {
        id: combo
        objectName: "luckentextGap_" + (root.token.gapId || "")
        visible: !root.reviewMode
        enabled: root.interactive
        model: root.token.choices || []
        textRole: "content"
        valueRole: "id"
        // What the token says is chosen, whatever index the control itself moved to.
        displayText: root.selectedIndex >= 0 ? root.token.choices[root.selectedIndex].content : root.hint
        font.pixelSize: root.selectedIndex >= 0 ? 14 : 12
        implicitWidth: Math.min(Math.max(contentItem.implicitWidth + 36, 88), root.maxWidth)
        implicitHeight: 30
        leftPadding: 8
        rightPadding: 26

        background: Rectangle {
            radius: 6
            color: VkTheme.withAlpha(VkTheme.palette.primary, combo.enabled ? 0.10 : 0.05)
        }
        contentItem: Text {
            text: combo.displayText
            textFormat: Text.PlainText
            font: combo.font
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: root.selectedIndex >= 0 ? VkTheme.palette.onSurface : VkTheme.palette.onSurfaceVariant
        }
        indicator: Text {
            x: combo.width - width - 8
            anchors.verticalCenter: parent.verticalCenter
            text: "▾"
            font.pixelSize: 12
            color: VkTheme.palette.onSurfaceVariant
        }
        delegate: VkMenuEntry {
            id: choiceItem
            required property var modelData
            required property int index
            objectName: "luckentextGapChoice_" + index
            label: choiceItem.modelData.content
            // The popup's list keeps the highlighted choice as its current item.
            highlighted: choiceItem.ListView.isCurrentItem
        }
        popup: VkMenuPopup {
            control: combo
            width: Math.max(combo.width, 160)
        }

        onCountChanged: afterModel.restart()
        Component.onCompleted: root.showSelection()

        onActivated: function(index) {
            // The owner decides: until it hands the new answers back, the old choice shows.
            root.showSelection();
            const choice = root.token.choices[index];
            if (choice)
                root.chosen(root.token.gapId, choice.id);
        }
    }
}
