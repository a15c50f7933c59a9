import QtQuick
import Vesk.Core
import Vesk.Ui

// The result of a module exercise in three tabs: the verdict against the pass line, the
// correction, and the progress of every attempt at the Teil. The module brings its own
// correction (`correction`) and reacts to retry(), leave(), openTips() and correctionOpened();
// the view keeps only the chosen tab and the chosen chart point.
Item {
    id: root

    enum Tab { Verdict, Correction, Progress }

    property int scorePercent: 0
    property int correctCount: 0
    property int totalQuestions: 0
    property int durationSeconds: 0
    property string remark
    property int passThreshold: 60
    // The Teil's ExerciseAttempt list; empty while it loads or when it failed.
    property var attempts: []
    property int initialTab: VkModuleResultView.Verdict
    // The correction tab's content, as wide as the view; it receives `correctionRows` as its
    // `rows` when it has such a property.
    property Component correction: null
    property var correctionRows: []
    // The chart's objectName ("listening_progress_sparkline", ...).
    property string sparklineName: "moduleResultSparkline"
    // Modules without tip sheets leave the Tips button out; some name the Retry button their way.
    property bool showTips: true
    property string retryLabel
    // The attempt is saved on this device and waits in the offline queue to be sent.
    property bool pending: false
    // A heading under the leave button; none when empty.
    property string heading
    // Without a retry (a result inside the exam catalogue) the verdict offers none.
    property bool showRetry: true
    // The compact form: the verdict card without its actions, then the fact cards; no leave
    // button, heading or tabs.
    property bool embedded: false
    // Passed to the verdict: see VkModuleResultVerdict.
    property bool showCorrectAnswers: true
    property bool timeFactWhenZero: true
    property var extraFacts: []

    // The tab shown; set from initialTab once, then only by select().
    property int tab: VkModuleResultView.Verdict

    readonly property int attemptCount: attempts ? attempts.length : 0
    readonly property real sideMargin: VkLayout.isMobile(Window.width > 0 ? Window.width : width) ? 16 : 24

    signal retry()
    signal leave()
    signal openTips()
    signal correctionOpened()

    // Every choice of the correction tab counts as an opening, also of the tab already shown.
    function select(which: int) {
        tab = which;
        if (which === VkModuleResultView.Correction)
            correctionOpened();
    }

    Component.onCompleted: tab = initialTab

    implicitWidth: 360
    implicitHeight: content.implicitHeight + (embedded ? 16 : 32)

    Column {
        id: content
        x: root.sideMargin
        y: root.embedded ? 0 : 16
        width: root.width - 2 * root.sideMargin
        spacing: 16

        Item {
            objectName: "moduleResultLeave"
            visible: !root.embedded
            implicitWidth: leaveRow.implicitWidth + 16
            implicitHeight: Math.max(40, leaveRow.implicitHeight)

            Row {
                id: leaveRow
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                VkIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "arrow_back"
                    size: 20
                    color: VkTheme.palette.primary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("moduleResultLeave")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.primary
                }
            }
            TapHandler {
                onTapped: root.leave()
            }
            Accessible.role: Accessible.Button
            Accessible.name: qsTrId("moduleResultLeave")
        }

        Text {
            objectName: "moduleResultHeading"
            visible: !root.embedded && root.heading !== ""
            width: parent.width
            text: root.heading
            textFormat: Text.PlainText
            font.pixelSize: 26
            font.weight: Font.Bold
            color: VkTheme.palette.onSurface
            wrapMode: Text.Wrap
        }

        Rectangle {
            objectName: "moduleResultPending"
            visible: root.pending && !root.embedded
            width: parent.width
            implicitHeight: pendingRow.implicitHeight + 24
            radius: 12
            color: VkTheme.palette.secondaryContainer

            Row {
                id: pendingRow
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12
                VkIcon {
                    icon: "cloud_off"
                    size: 20
                    color: VkTheme.palette.onSecondaryContainer
                }
                // Sent again within seconds while the device is online; else once it is back.
                ProviderWatch {
                    id: pendingNotice
                    provider: root.pending ? "queuedSubmissionNotice" : ""
                }
                Text {
                    objectName: "moduleResultPendingText"
                    width: pendingRow.width - 32
                    text: qsTrId(pendingNotice.value ? pendingNotice.value : "submissionSavedOnDevice")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: VkTheme.palette.onSecondaryContainer
                }
            }
        }

        Rectangle {
            id: tabBar
            objectName: "moduleResultTabs"
            visible: !root.embedded
            width: parent.width
            height: 44
            radius: 22
            color: VkTheme.palette.surfaceContainerHigh

            Row {
                id: tabRow
                x: 4
                y: 4
                width: parent.width - 8
                height: parent.height - 8

                VkModuleResultTabChip {
                    objectName: "moduleResultTab_verdict"
                    width: tabRow.width / 3
                    height: tabRow.height
                    label: qsTrId("moduleResultTabVerdict")
                    selected: root.tab === VkModuleResultView.Verdict
                    onTapped: root.select(VkModuleResultView.Verdict)
                }
                VkModuleResultTabChip {
                    objectName: "moduleResultTab_correction"
                    width: tabRow.width / 3
                    height: tabRow.height
                    label: qsTrId("moduleResultTabCorrection")
                    selected: root.tab === VkModuleResultView.Correction
                    onTapped: root.select(VkModuleResultView.Correction)
                }
                VkModuleResultTabChip {
                    objectName: "moduleResultTab_progress"
                    width: tabRow.width / 3
                    height: tabRow.height
                    label: qsTrId("moduleResultTabProgress")
                    selected: root.tab === VkModuleResultView.Progress
                    onTapped: root.select(VkModuleResultView.Progress)
                }
            }
        }

        VkModuleResultVerdict {
            objectName: "moduleResultVerdictTab"
            visible: root.embedded || root.tab === VkModuleResultView.Verdict
            width: parent.width
            showActions: !root.embedded
            showRetry: root.showRetry
            showCorrectAnswers: root.showCorrectAnswers
            timeFactWhenZero: root.timeFactWhenZero
            extraFacts: root.extraFacts
            scorePercent: root.scorePercent
            correctCount: root.correctCount
            totalQuestions: root.totalQuestions
            durationSeconds: root.durationSeconds
            remark: root.remark
            passThreshold: root.passThreshold
            attemptCount: root.attemptCount
            showTips: root.showTips
            retryLabel: root.retryLabel
            onRetry: root.retry()
            onOpenTips: root.openTips()
            onSeeCorrection: root.select(VkModuleResultView.Correction)
        }

        Loader {
            objectName: "moduleResultCorrectionTab"
            active: !root.embedded && root.tab === VkModuleResultView.Correction
            visible: active
            width: parent.width
            sourceComponent: root.correction
            onLoaded: {
                if (item.hasOwnProperty("rows"))
                    item.rows = Qt.binding(function() { return root.correctionRows; });
            }
        }

        VkModuleResultProgress {
            objectName: "moduleResultProgressTab"
            visible: !root.embedded && root.tab === VkModuleResultView.Progress
            width: parent.width
            attempts: root.attempts
            passThreshold: root.passThreshold
            sparklineName: root.sparklineName
        }
    }
}
