import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Speaking
import Vesk.Writing

// The last speaking evaluation of a Teil in the writing result view, with the Teil's history.
// Only the evaluation held in memory is shown: after a restart, or for another Teil, the page
// says the result is unavailable. While the history loads (or when it failed) the progress tab
// charts the one local attempt made from that evaluation. Under "/exams" it offers no retry and
// leaves to the catalogue.
Rectangle {
    id: page
    objectName: "speakingEvaluationResultPage"

    property string teilId

    readonly property bool underExams: actions.underExams
    readonly property var result: actions.resultFor(pending.value, page.teilId)
    readonly property bool hasResult: result !== undefined && result !== null
    readonly property bool historyLoading: history.loading

    color: VkTheme.palette.surface
    implicitWidth: 360
    implicitHeight: 640

    SpeakingResultActions {
        id: actions
    }
    ProviderWatch {
        id: pending
        provider: "speakingPendingEvaluation"
    }
    ProviderWatch {
        id: history
        provider: "speakingAttempts"
        argument: page.teilId
    }

    VkScrollableContent {
        id: scroller
        anchors.fill: parent

        Item {
            width: parent.width
            implicitHeight: Math.max(scroller.height, content.implicitHeight)

            Item {
                id: content
                width: parent.width
                implicitHeight: page.hasResult ? view.implicitHeight + 32 : Math.max(scroller.height, 160)

                Text {
                    objectName: "speakingEvaluationUnavailable"
                    visible: !page.hasResult
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 520)
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTrId("speakingEvaluationUnavailable")
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    color: VkTheme.palette.onSurfaceVariant
                    wrapMode: Text.Wrap
                }

                // The view keeps the app's side margin itself.
                WritingResultView {
                    id: view
                    objectName: "speakingEvaluationResultView"
                    visible: page.hasResult
                    y: 16
                    width: parent.width
                    result: page.hasResult ? page.result : undefined
                    attempts: actions.attemptsFor(history.loading || history.hasError ? undefined : history.value,
                                                  pending.value, page.teilId)
                    passThreshold: 60
                    showRetry: !page.underExams
                    embedded: false
                    initialTab: WritingResultView.Verdict
                    correctedTextTitle: qsTrId("speakingEvaluationDetailTitle")
                    sparklineName: "speaking_progress_sparkline"
                    onLeave: actions.leave()
                    onRetry: actions.retry(page.teilId)
                    onOpenTips: actions.openTips(page.teilId)
                }
            }
        }
    }
}
