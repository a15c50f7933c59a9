pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Exams

// One module of the exam catalogue: a header with the module's icon, name and completed count,
// then its rows. Where sections may collapse (windows narrower than desktop) it shows two rows
// until the learner asks for all of them.
Column {
    id: root

    // {moduleId, items}: the module's key and its ExamCatalogItem values.
    property var group: ({})
    property bool expanded: false
    property bool mayCollapse: false
    // Passed on to the rows.
    property bool desktop: false

    signal toggle()
    signal open(var item)

    readonly property string moduleId: group.moduleId || ""
    readonly property var items: group.items || []
    readonly property int shownCount: ExamsPageRules.shownRowCount(items.length, mayCollapse, expanded)
    readonly property bool toggleShown: ExamsPageRules.toggleShown(items.length, mayCollapse)

    spacing: 0

    Item {
        id: header
        width: root.width
        height: Math.max(40, name.implicitHeight, completed.implicitHeight) + 8

        VkIcon {
            id: icon
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            icon: ExamsUiLabels.moduleIcon(root.moduleId)
            size: 24
            color: VkTheme.palette.primary
        }
        Text {
            id: name
            objectName: "examsGroupName"
            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - icon.width - 10 - completed.width - 12)
            text: VkTexts.of(ExamsUiLabels.moduleName(root.moduleId))
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            id: completed
            objectName: "examsGroupCompleted"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width / 2)
            text: VkTexts.of(ExamsPageRules.completedLabel(root.items))
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: VkTheme.palette.onSurfaceVariant
            horizontalAlignment: Text.AlignRight
            // Shrinks rather than wraps.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
        }
    }

    Rectangle {
        width: root.width
        height: 1
        color: VkTheme.palette.outlineVariant
    }

    Repeater {
        model: root.items.slice(0, root.shownCount)
        delegate: Column {
            id: entry
            required property var modelData
            width: root.width

            ExamsItemRow {
                objectName: "examsItemRow_" + entry.modelData.id
                width: parent.width
                item: entry.modelData
                desktop: root.desktop
                onOpen: function(item) { root.open(item); }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: VkTheme.palette.outlineVariant
            }
        }
    }

    Item {
        width: root.width
        height: root.toggleShown ? toggleButton.height + 16 : 0
        visible: root.toggleShown

        VkSecondaryButton {
            id: toggleButton
            objectName: "examsGroupToggle_" + root.moduleId
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            compact: true
            width: Math.min(implicitWidth, parent.width)
            visible: root.toggleShown
            label: VkTexts.of(ExamsPageRules.toggleLabel(root.items.length, root.shownCount === root.items.length))
            onClicked: root.toggle()
        }
    }
}
