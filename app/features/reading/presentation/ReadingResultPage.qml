import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading

// The result of a reading Teil (a ReadingResultArgs from the route), with the Teil's attempt
// history; the history shows as empty while it loads or when it failed.
Rectangle {
    id: page
    objectName: "readingResultPage"

    property var args
    readonly property string teilId: args ? args.type : ""
    // A save that waits in the offline queue; the result loader clears it once the queue delivers
    // the save.
    property bool pending: args ? args.pending : false

    color: VkTheme.palette.surface

    ProviderWatch {
        id: history
        provider: "readingAttempts"
        // Unset (the family waits) until the arguments name the Teil.
        argument: page.teilId !== "" ? page.teilId : undefined
    }

    VkScrollableContent {
        anchors.fill: parent

        ReadingResultView {
            objectName: "readingResultView"
            width: parent.width
            scorePercent: page.args ? page.args.scorePercent : 0
            correctCount: page.args ? page.args.correctCount : 0
            totalQuestions: page.args ? page.args.totalQuestions : 0
            durationSeconds: page.args ? page.args.durationSeconds : 0
            remark: page.args ? page.args.remark : ""
            pending: page.pending
            passThreshold: 60
            attempts: history.loading || history.hasError || !history.value ? [] : history.value
            corrections: page.args ? page.args.corrections : []
            tipsAvailable: true
            onRetry: ReadingResultPageRules.retry(page.teilId, page.args ? page.args.timed : false)
            onLeave: ReadingResultPageRules.leave()
            onOpenTips: ReadingResultPageRules.openTips(page.teilId)
        }
    }
}
