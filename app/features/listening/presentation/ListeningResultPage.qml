import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Listening

// The result of a listening exercise (a ListeningResultArgs from the route), with the Teil's
// attempt history; the history shows as empty while it loads or when it failed.
Rectangle {
    id: page
    objectName: "listeningResultPage"

    property var args
    readonly property string teilId: args ? args.type : ""

    color: VkTheme.palette.surface

    ProviderWatch {
        id: history
        provider: "listeningAttempts"
        // Unset (the family waits) until the arguments name the Teil.
        argument: page.teilId !== "" ? page.teilId : undefined
    }

    VkScrollableContent {
        anchors.fill: parent

        VkModuleResultView {
            objectName: "listeningResultView"
            width: parent.width
            scorePercent: page.args ? page.args.scorePercent : 0
            correctCount: page.args ? page.args.correctCount : 0
            totalQuestions: page.args ? page.args.totalQuestions : 0
            durationSeconds: page.args ? page.args.durationSeconds : 0
            remark: page.args ? page.args.remark : ""
            passThreshold: 60
            attempts: history.loading || history.hasError || !history.value ? [] : history.value
            sparklineName: "listening_progress_sparkline"
            correctionRows: ListeningResultPageRules.correctionRows(page.args)
            correction: Component {
                ListeningResultCorrection {}
            }
            onRetry: ListeningResultPageRules.retry(page.teilId, page.args ? page.args.timed : false)
            onLeave: ListeningResultPageRules.leave()
            onOpenTips: ListeningResultPageRules.openTips(page.teilId)
        }
    }
}
