import QtQuick
import Vesk.Core
import Vesk.Ui

// The reading result on the kit's result view, also the result screen of modules that bring
// their own correction rows ({prompt, userAnswerLabel, expectedAnswerLabel, isCorrect}). Tips
// show only where the caller has tips to open (`tipsAvailable`); `retryLabel` renames Retry.
VkModuleResultView {
    id: root

    property var corrections: []
    property bool tipsAvailable: false

    showTips: tipsAvailable
    sparklineName: "reading_progress_sparkline"
    correctionRows: corrections
    correction: Component {
        VkModuleResultCorrectionList {
            emptyText: qsTrId("moduleResultNoHistory")
            correctBorderColor: VkTheme.withAlpha(VkTheme.palette.outlineVariant, 0.7)
            wrongBorderColor: VkTheme.withAlpha(VkTheme.palette.error, 0.35)
        }
    }
}
