pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Exams

// The exam catalogue: a header, search and sort, the filters (a panel always shown on
// desktop-wide windows, behind a button on narrower ones), the count of exercises shown and one
// section per module. The controller keeps the learner's choices while the page lives.
Rectangle {
    id: page
    objectName: "examsPage"

    readonly property real layoutWidth: Window.width > 0 ? Window.width : width
    readonly property real sideMargin: VkLayout.isMobile(layoutWidth) ? 16 : 24

    // Translates a label made of several text keys and joins the parts as they stand.
    function joined(parts) {
        let shown = "";
        for (let i = 0; i < parts.length; ++i)
            shown += VkTexts.of(parts[i]);
        return shown;
    }

    color: VkTheme.palette.surface

    ExamsPageController {
        id: controller
        objectName: "examsPageController"
        windowWidth: page.layoutWidth
        // Reset and the clear button empty the field too.
        onChanged: {
            if (searchField.text !== controller.query)
                searchField.text = controller.query;
        }
    }

    // A filter's chip: a pill without a check mark, filled when chosen.
    component FilterChip: Rectangle {
        id: chip
        property string label
        property bool selected: false
        signal tapped()

        implicitWidth: chipLabel.implicitWidth + 28
        implicitHeight: Math.max(32, chipLabel.implicitHeight + 12)
        radius: height / 2
        color: selected ? VkTheme.palette.primary : "transparent"
        border.width: selected ? 0 : 1
        border.color: VkTheme.palette.outline
        Accessible.role: Accessible.Button
        Accessible.name: label

        Text {
            id: chipLabel
            anchors.centerIn: parent
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: chip.selected ? Font.DemiBold : Font.Normal
            color: chip.selected ? VkTheme.palette.onPrimary : VkTheme.palette.onSurfaceVariant
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.tapped()
        }
    }

    // One wrapping line of chips after its heading.
    component ChipGroup: Flow {
        id: group
        property string heading
        property string name
        // Each {value, label, selected}.
        property var chips: []
        signal chosen(string value)

        spacing: 8

        Text {
            height: 32
            text: group.heading
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 0.8
            color: VkTheme.palette.onSurfaceVariant
            verticalAlignment: Text.AlignVCenter
        }
        Repeater {
            model: group.chips
            delegate: FilterChip {
                required property var modelData
                objectName: "examsChip_" + group.name + "_" + (modelData.value === "" ? "all" : modelData.value)
                label: VkTexts.of(modelData.label)
                selected: modelData.selected
                onTapped: group.chosen(modelData.value)
            }
        }
    }

    VkSpinner {
        objectName: "examsLoading"
        visible: controller.loading
        anchors.centerIn: parent
        width: 36
        height: 36
        strokeWidth: 3
        color: VkTheme.palette.primary
    }

    Column {
        objectName: "examsLoadErrorState"
        visible: controller.hasError
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * page.sideMargin, 400)
        spacing: 8

        Text {
            objectName: "examsLoadError"
            width: parent.width
            text: qsTrId("examsLoadError")
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: VkTheme.palette.onSurface
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        VkTertiaryButton {
            objectName: "examsRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            label: qsTrId("examsRetry")
            onClicked: controller.retry()
        }
    }

    VkScrollableContent {
        id: scroll
        objectName: "examsScroll"
        anchors.fill: parent
        visible: controller.hasCatalog

        Column {
            id: content
            objectName: "examsContent"
            width: Math.min(1000, scroll.width - 2 * page.sideMargin)
            x: (scroll.width - width) / 2
            topPadding: 24
            bottomPadding: 32
            spacing: 16

            Column {
                width: parent.width
                spacing: 6

                Text {
                    objectName: "examsOverline"
                    width: parent.width
                    text: qsTrId("examsOverline")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 1.2
                    color: VkTheme.palette.primary
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "examsTitle"
                    width: parent.width
                    text: qsTrId("examsTitle")
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    font.weight: Font.Bold
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "examsSubtitle"
                    width: parent.width
                    text: qsTrId("examsSubtitle")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: VkTheme.palette.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
            }

            // The toolbar: search and sort in one row from 520 px of its own width, else one
            // under the other.
            Item {
                id: toolbar
                objectName: "examsToolbar"
                width: parent.width
                readonly property bool isRow: ExamsPageRules.toolbarIsRow(width)
                readonly property real gap: 12
                height: isRow ? Math.max(searchField.height, sortBox.height)
                              : searchField.height + gap + sortBox.height

                VkTextField {
                    id: searchField
                    objectName: "examsSearchField"
                    width: toolbar.isRow ? Math.min(480, toolbar.width - toolbar.gap - sortBox.width) : toolbar.width
                    maximumWidth: width
                    hint: qsTrId("examsSearchHint")
                    prefixIcon: "search"
                    onTextEdited: function(text) { controller.query = text; }

                    VkIcon {
                        objectName: "examsSearchClear"
                        visible: controller.clearShown
                        icon: "close"
                        interactive: true
                        color: VkTheme.palette.onSurfaceVariant
                        tapAction: function() { controller.query = ""; }
                    }
                }

                ComboBox {
                    id: sortBox
                    objectName: "examsSortDropdown"
                    x: toolbar.isRow ? searchField.width + toolbar.gap : 0
                    y: toolbar.isRow ? (toolbar.height - height) / 2 : searchField.height + toolbar.gap
                    width: toolbar.isRow ? Math.max(200, Math.min(280, implicitWidth)) : toolbar.width
                    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
                    implicitHeight: searchField.input.height
                    leftPadding: 16
                    rightPadding: 40
                    model: controller.sortOptions
                    valueRole: "value"
                    currentIndex: indexOfValue(controller.sort)
                    displayText: VkTexts.of(ExamsUiLabels.sortLabel(controller.sort))
                    Accessible.name: displayText
                    onActivated: function(index) {
                        controller.sort = controller.sortOptions[index].value;
                        // The choice made the control set its own index: follow the controller again.
                        currentIndex = Qt.binding(function() { return sortBox.indexOfValue(controller.sort); });
                    }

                    background: Rectangle {
                        radius: 12
                        color: "transparent"
                        border.width: sortBox.activeFocus ? 2 : 1
                        border.color: sortBox.activeFocus ? VkTheme.palette.primary : VkTheme.palette.outline
                    }
                    contentItem: Text {
                        objectName: "examsSortLabel"
                        text: sortBox.displayText
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: VkTheme.palette.onSurface
                        verticalAlignment: Text.AlignVCenter
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                    indicator: VkIcon {
                        x: sortBox.width - width - 12
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "expand_more"
                        color: VkTheme.palette.onSurfaceVariant
                    }
                    delegate: VkMenuEntry {
                        id: sortEntry
                        required property var modelData
                        required property int index
                        objectName: "examsSortOption_" + modelData.value
                        label: VkTexts.of(sortEntry.modelData.label)
                        fontPixelSize: 15
                        wraps: true
                        highlighted: sortBox.highlightedIndex === index
                    }
                    popup: VkMenuPopup {
                        control: sortBox
                        width: Math.max(sortBox.width, 220)
                    }
                }
            }

            // Narrow windows: the panel opens behind this button, which sums up the filters set.
            Button {
                id: filtersButton
                objectName: "examsFiltersButton"
                visible: !controller.desktop
                width: parent.width
                leftPadding: 16
                rightPadding: 16
                topPadding: 12
                bottomPadding: 12
                text: page.joined(controller.filterSummary)
                Accessible.name: text
                onClicked: controller.togglePanel()

                background: Rectangle {
                    radius: 12
                    color: "transparent"
                    border.width: 1
                    border.color: VkTheme.palette.outline
                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: VkTheme.palette.primary
                        opacity: filtersButton.pressed ? 0.12 : (filtersButton.hovered ? 0.06 : 0)
                    }
                }
                contentItem: Item {
                    implicitHeight: Math.max(24, summary.implicitHeight)
                }

                VkIcon {
                    id: tuneIcon
                    x: filtersButton.leftPadding
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "tune"
                    color: VkTheme.palette.primary
                }
                Text {
                    id: summary
                    objectName: "examsFilterSummary"
                    x: tuneIcon.x + tuneIcon.width + 10
                    width: expandIcon.x - 10 - x
                    anchors.verticalCenter: parent.verticalCenter
                    text: filtersButton.text
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    color: VkTheme.palette.onSurface
                    wrapMode: Text.Wrap
                }
                VkIcon {
                    id: expandIcon
                    objectName: "examsFiltersExpandIcon"
                    x: filtersButton.width - filtersButton.rightPadding - width
                    anchors.verticalCenter: parent.verticalCenter
                    icon: controller.panelOpen ? "expand_less" : "expand_more"
                    color: VkTheme.palette.onSurfaceVariant
                }
            }

            Column {
                id: filtersPanel
                objectName: "examsFiltersPanel"
                visible: controller.panelVisible
                width: parent.width
                spacing: 10

                ChipGroup {
                    objectName: "examsChipGroupModule"
                    width: parent.width
                    name: "module"
                    heading: qsTrId("examsFilterModule")
                    chips: controller.moduleChips
                    onChosen: function(value) { controller.selectModule(value); }
                }
                ChipGroup {
                    objectName: "examsChipGroupStatus"
                    width: parent.width
                    name: "status"
                    heading: qsTrId("examsFilterStatus")
                    chips: controller.statusChips
                    onChosen: function(value) { controller.selectStatus(value); }
                }
                ChipGroup {
                    objectName: "examsChipGroupSource"
                    width: parent.width
                    name: "source"
                    heading: qsTrId("examsFilterSource")
                    chips: controller.sourceChips
                    onChosen: function(value) { controller.selectSource(value); }
                }
            }

            Item {
                id: countLine
                objectName: "examsCountLine"
                width: parent.width
                height: Math.max(countText.implicitHeight, resetButton.visible ? resetButton.height : 0)

                Text {
                    id: countText
                    objectName: "examsCount"
                    anchors.left: parent.left
                    anchors.right: resetButton.visible ? resetButton.left : parent.right
                    anchors.rightMargin: resetButton.visible ? 8 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: VkTexts.of(controller.countText)
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: VkTheme.palette.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                VkTertiaryButton {
                    id: resetButton
                    objectName: "examsResetFilters"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: controller.filtersActive
                    label: qsTrId("examsResetFilters")
                    onClicked: controller.resetFilters()
                }
            }

            Repeater {
                model: controller.groups
                delegate: ExamsModuleGroupSection {
                    required property var modelData
                    objectName: "examsGroup_" + modelData.moduleId
                    width: content.width
                    group: modelData
                    expanded: modelData.expanded
                    mayCollapse: !controller.desktop
                    desktop: controller.desktop
                    onToggle: controller.toggleModule(modelData.moduleId)
                    onOpen: function(item) { controller.open(item); }
                }
            }

            // No group left: say so and offer the way back to the whole list.
            Rectangle {
                objectName: "examsEmptyState"
                visible: controller.groups.length === 0
                width: parent.width
                height: emptyColumn.implicitHeight + 48
                radius: 16
                color: "transparent"
                border.width: 1
                border.color: VkTheme.palette.outlineVariant

                Column {
                    id: emptyColumn
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: 8

                    Text {
                        objectName: "examsEmptyTitle"
                        width: parent.width
                        text: qsTrId("examsEmptyTitle")
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: VkTheme.palette.onSurface
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "examsEmptyHint"
                        width: parent.width
                        text: qsTrId("examsEmptyHint")
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: VkTheme.palette.onSurfaceVariant
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    Item {
                        width: parent.width
                        height: 8
                    }
                    VkSecondaryButton {
                        objectName: "examsEmptyReset"
                        anchors.horizontalCenter: parent.horizontalCenter
                        compact: true
                        width: Math.min(implicitWidth, parent.width)
                        label: qsTrId("examsResetFilters")
                        onClicked: controller.resetFilters()
                    }
                }
            }
        }
    }
}
