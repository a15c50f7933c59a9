import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Writing

// One corrected writing attempt (a WritingCorrectionResult) in the module result view's three
// tabs: the verdict against the pass line with the Leitpunkte covered (out of the task's own when
// the caller knows the task), the corrected text with its tracked changes and errors, and the
// Teil's progress. It shows what it is given and reports leave(), retry() and openTips(); the
// speaking result shows its evaluations with it.
Item {
    id: root

    enum Tab { Verdict, Correction, Progress }

    property var result
    // The Teil's ExerciseAttempt list; empty while it loads or when it failed.
    property var attempts: []
    property int passThreshold: 60
    // False hides the retry button (a result inside the exam catalogue).
    property bool showRetry: true
    // The compact form: the verdict card and the fact cards only.
    property bool embedded: false
    property int initialTab: WritingResultView.Verdict
    // The task's number of Leitpunkte; 0 while it is not known, and the covered count then
    // stands alone.
    property int pointsOutOf: 0
    // The corrected text's heading; empty for the usual one.
    property string correctedTextTitle
    property string sparklineName: "writing_progress_sparkline"

    readonly property int tab: view.tab

    signal leave()
    signal retry()
    signal openTips()

    function select(which: int) {
        view.select(which);
    }

    implicitWidth: view.implicitWidth
    implicitHeight: view.implicitHeight

    VkModuleResultView {
        id: view
        objectName: "writingResultView"
        width: root.width
        // The two enums share their order.
        initialTab: root.initialTab
        heading: qsTrId("writingResultHeading")
        embedded: root.embedded
        showRetry: root.showRetry
        showCorrectAnswers: false
        timeFactWhenZero: false
        extraFacts: WritingResultRules.pointsFacts(root.result, qsTrId("writingResultFactPointsCovered"),
                                                  root.pointsOutOf)
        scorePercent: WritingResultRules.score(root.result)
        durationSeconds: WritingResultRules.durationSeconds(root.result)
        remark: WritingResultRules.feedback(root.result)
        passThreshold: root.passThreshold
        attempts: root.attempts || []
        sparklineName: root.sparklineName
        // The kit hands these to the correction tab as its `rows`.
        correctionRows: ({ result: root.result, correctedTextTitle: root.correctedTextTitle })
        correction: Component {
            WritingResultCorrectionTab {}
        }
        onLeave: root.leave()
        onRetry: root.retry()
        onOpenTips: root.openTips()
    }
}
