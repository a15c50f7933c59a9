import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui
import Vesk.Writing

// The stored correction of one writing attempt in the writing result view, with the Teil's
// history. A correction the device lacks is asked of the server once; one that is nowhere reads
// as unavailable. Under
// "/exams" it offers no retry and leaves to the catalogue. Embedded (the product tour's preview)
// it is the compact view alone, without a frame or a top margin.
Rectangle {
    id: page
    objectName: "writingCorrectionResultPage"

    property string teilId
    property string attemptId
    property bool embedded: false

    // Asked once: the page stays where it was opened.
    readonly property bool underExams: WritingResultRules.isUnderExams()
    readonly property bool hasCorrection: !correction.loading && !correction.hasError && correction.value !== undefined
                                          && correction.value !== null

    color: embedded ? "transparent" : VkTheme.palette.surface
    implicitWidth: 360
    // Embedded, the page is as tall as what it shows: the page around it scrolls.
    implicitHeight: embedded ? content.implicitHeight : 640
    height: embedded ? implicitHeight : undefined

    ProviderWatch {
        id: correction
        provider: "writingCorrectionResult"
        argument: WritingResultRules.correctionKey(page.attemptId, page.teilId)
    }
    // Nothing stored: the server may still hold the finished correction.
    readonly property bool storedNone: !correction.loading && !correction.hasError
                                       && (correction.value === undefined || correction.value === null)
    onStoredNoneChanged: {
        if (storedNone)
            fetcher.fetchOnce(page.teilId, page.attemptId);
    }
    Component.onCompleted: {
        if (storedNone)
            fetcher.fetchOnce(page.teilId, page.attemptId);
    }
    WritingCorrectionFetch {
        id: fetcher
    }
    // The Teil's task, for the number of Leitpunkte the covered ones are counted against; asked
    // only for a correction that counts them.
    ProviderWatch {
        id: task
        provider: page.hasCorrection && WritingResultRules.countsPointsOfATask(correction.value)
                  ? "writingExercisePayload" : ""
        argument: page.teilId
    }
    ProviderWatch {
        id: history
        provider: "writingAttempts"
        argument: page.teilId
    }

    // Embedded, the page around it scrolls: no bar of its own.
    Binding {
        target: scroller.ScrollBar.vertical
        property: "visible"
        value: !page.embedded
    }
    VkScrollableContent {
        id: scroller
        anchors.fill: parent
        interactive: !page.embedded

        Item {
            width: parent.width
            implicitHeight: Math.max(scroller.height, content.implicitHeight)

            Item {
                id: content
                width: parent.width
                implicitHeight: page.hasCorrection ? view.implicitHeight
                                : page.embedded ? 160 : Math.max(scroller.height, 160)

                VkSpinner {
                    objectName: "writingCorrectionResultLoading"
                    anchors.centerIn: parent
                    visible: correction.loading || fetcher.fetching
                }

                Text {
                    objectName: "writingCorrectionUnavailable"
                    visible: !correction.loading && !fetcher.fetching && !page.hasCorrection
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 520)
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTrId("writingCorrectionUnavailable")
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    color: VkTheme.palette.onSurfaceVariant
                    wrapMode: Text.Wrap
                }

                WritingResultView {
                    id: view
                    objectName: "writingCorrectionResultView"
                    visible: page.hasCorrection
                    width: parent.width
                    result: page.hasCorrection ? correction.value : undefined
                    attempts: history.loading || history.hasError || !history.value ? [] : history.value
                    passThreshold: 60
                    pointsOutOf: task.loading || task.hasError ? 0
                                 : WritingResultRules.pointsOutOf(correction.value, task.value)
                    showRetry: !page.underExams
                    embedded: page.embedded
                    onLeave: WritingResultRules.leave()
                    onRetry: WritingResultRules.retry(page.teilId)
                    onOpenTips: WritingResultRules.openTips(page.teilId)
                }
            }
        }
    }
}
