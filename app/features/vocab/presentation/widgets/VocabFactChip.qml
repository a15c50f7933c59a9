import QtQuick
import Vesk.Core
import Vesk.Ui

// One grammatical fact in a pill bordered in the accent: its label, then, when it has one, two
// spaces and its value in bold, one size larger.
Rectangle {
    id: chip

    // A VocabFact.
    property var fact
    property color accent: VkTheme.palette.primary
    property bool compact: false

    readonly property real horizontalPadding: compact ? 6 : 12
    readonly property real verticalPadding: compact ? 3 : 6

    implicitWidth: row.implicitWidth + 2 * horizontalPadding
    implicitHeight: row.implicitHeight + 2 * verticalPadding
    radius: height / 2
    color: "transparent"
    border.color: accent
    border.width: 1

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 0

        Text {
            objectName: "vocabFactLabel"
            anchors.baseline: valueText.visible ? valueText.baseline : undefined
            text: chip.fact ? qsTrId(chip.fact.labelId) : ""
            textFormat: Text.PlainText
            font.pixelSize: chip.compact ? 11 : 12
            font.weight: Font.Medium
            color: VkTheme.palette.onSurfaceVariant
        }
        Text {
            id: valueText
            objectName: "vocabFactValue"
            visible: chip.fact ? chip.fact.hasValue : false
            // Two spaces between label and value.
            text: visible ? "\u00a0\u00a0" + VkTexts.of(chip.fact.value) : ""
            textFormat: Text.PlainText
            font.pixelSize: chip.compact ? 12 : 14
            font.weight: Font.Bold
            color: VkTheme.palette.onSurface
        }
    }
}
