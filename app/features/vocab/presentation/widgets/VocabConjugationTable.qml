pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Core
import Vesk.Vocab

// A verb's forms by tense: a row of tense chips (only tenses with forms) over the forms of the
// chosen one, every second line shaded. Nothing at all when no tense has a form.
Column {
    id: table

    // A VocabEntry.
    property var entry
    property color accent: VkTheme.palette.primary
    property int selectedIndex: 0

    readonly property var tenses: entry ? VocabStyle.tenses(entry) : []
    // A reloaded entry keeps the choice, within the tenses it offers.
    readonly property int shownIndex: Math.max(0, Math.min(selectedIndex, tenses.length - 1))
    readonly property var rows: tenses.length > 0 ? tenses[shownIndex].rows : []

    visible: tenses.length > 0
    spacing: 12

    Flickable {
        objectName: "vocabTenseChips"
        width: parent.width
        height: chipRow.height
        contentWidth: chipRow.width
        contentHeight: chipRow.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chipRow
            spacing: 8

            Repeater {
                model: table.tenses

                Rectangle {
                    id: chip
                    required property var modelData
                    required property int index
                    readonly property bool selected: index === table.shownIndex

                    objectName: "vocabTenseChip" + index
                    width: chipLabel.implicitWidth + 28
                    height: 36
                    radius: 10
                    color: selected ? table.accent : "transparent"
                    border.color: selected ? table.accent : VkTheme.palette.outlineVariant
                    border.width: 1

                    Text {
                        id: chipLabel
                        objectName: "vocabTenseChipLabel"
                        anchors.centerIn: parent
                        text: qsTrId(chip.modelData.labelId)
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: chip.selected ? VocabStyle.onAccent(table.accent) : VkTheme.palette.onSurface
                    }
                    TapHandler {
                        onTapped: table.selectedIndex = chip.index
                    }
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: chipLabel.text
                }
            }
        }
    }

    Rectangle {
        id: formsBox
        objectName: "vocabFormsBox"
        width: parent.width
        height: forms.implicitHeight
        radius: 12
        color: "transparent"
        border.color: VkTheme.withAlpha(table.accent, 0.35)
        border.width: 1

        // The new tense's forms fade in.
        NumberAnimation on opacity {
            id: fade
            from: 0
            to: 1
            duration: 220
            running: false
        }
        Connections {
            target: table
            function onShownIndexChanged() { fade.restart(); }
        }

        Column {
            id: forms
            width: parent.width

            Repeater {
                model: table.rows

                Rectangle {
                    id: line
                    required property var modelData
                    required property int index

                    objectName: "vocabFormLine" + index
                    width: forms.width
                    height: Math.max(personText.implicitHeight, formText.implicitHeight) + 16
                    radius: index === 0 || index === table.rows.length - 1 ? formsBox.radius : 0
                    color: index % 2 === 1 ? VkTheme.withAlpha(table.accent, 0.08) : "transparent"

                    Text {
                        id: personText
                        objectName: "vocabFormPerson"
                        x: 12
                        width: 96 - 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.modelData.person
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        color: VkTheme.palette.onSurfaceVariant
                    }
                    Text {
                        id: formText
                        objectName: "vocabFormText"
                        x: 96
                        width: parent.width - 96 - 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.modelData.form
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: table.accent
                    }
                }
            }
        }
    }
}
