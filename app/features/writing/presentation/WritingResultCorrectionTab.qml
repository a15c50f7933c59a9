import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Writing

// The correction tab of the writing result: the corrected text with its copy button, the
// tracked changes, and the errors one by one. Backend texts show as plain text.
Column {
    id: root

    // From the result view: {result, correctedTextTitle}.
    property var rows
    readonly property var result: rows ? rows.result : undefined
    readonly property string correctedTextTitle: rows && rows.correctedTextTitle ? rows.correctedTextTitle : ""

    readonly property bool hasText: WritingResultRules.hasCorrectedTextSection(result)
    readonly property bool hasTrackChanges: WritingResultRules.hasTrackChanges(result)
    readonly property string correctedText: result && result.correctedText !== undefined && result.correctedText !== null
                                            ? String(result.correctedText) : ""

    spacing: 12

    Text {
        objectName: "writingResultCorrectedTextTitle"
        visible: root.hasText
        width: parent.width
        text: root.correctedTextTitle !== "" ? root.correctedTextTitle : qsTrId("writingResultCorrectedText")
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.Bold
        color: VkTheme.palette.onSurface
        wrapMode: Text.Wrap
    }

    Rectangle {
        objectName: "writingResultCorrectedTextCard"
        visible: root.hasText
        width: parent.width
        height: Math.max(correctedEdit.implicitHeight, 40) + 32
        radius: 16
        color: VkTheme.palette.surfaceContainerLow
        border.width: 1
        border.color: VkTheme.palette.outlineVariant

        TextEdit {
            id: correctedEdit
            objectName: "writingResultCorrectedText"
            x: 16
            y: 16
            width: parent.width - 32 - 40
            text: root.correctedText
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.pixelSize: 15
            color: VkTheme.palette.onSurface
            selectionColor: VkTheme.withAlpha(VkTheme.palette.primary, 0.3)
            selectedTextColor: VkTheme.palette.onSurface
        }

        VkIcon {
            objectName: "writingResultCopy"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            icon: "content_copy"
            size: 22
            color: VkTheme.palette.primary
            interactive: true
            tooltip: qsTrId("writingResultCopyCorrectedText")
            tapAction: function() {
                // The notice only while the tab is still shown.
                if (WritingResultRules.copyToClipboard(root.correctedText) && root.visible)
                    VkSnackBar.showSuccess("writingResultCopied");
            }
            Accessible.role: Accessible.Button
            Accessible.name: qsTrId("writingResultCopyCorrectedText")
        }
    }

    Text {
        objectName: "writingResultTrackChangesTitle"
        visible: root.hasTrackChanges
        width: parent.width
        text: qsTrId("writingResultTrackChanges")
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.Bold
        color: VkTheme.palette.onSurface
        wrapMode: Text.Wrap
    }

    WritingCorrectionTrackChanges {
        visible: root.hasTrackChanges
        width: parent.width
        result: root.result
    }

    Text {
        objectName: "writingResultDetailUnavailable"
        visible: !root.hasTrackChanges && !root.hasText
        width: parent.width
        text: qsTrId("writingResultDetailUnavailable")
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: VkTheme.palette.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    WritingCorrectionDetailList {
        width: parent.width
        corrections: root.result && root.result.corrections ? root.result.corrections : []
    }
}
