import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading
import Vesk.GrammarDaily

// The result of a grammar session on the reading result view: right after a session with the
// result handed over, or from a history entry by its attempt id (looked up on the device, then
// on the server). A result that cannot be found says so, with a retry when the id is known.
Rectangle {
    id: page
    objectName: "grammarDailyResultPage"

    property var args
    property var attemptId
    property var level

    readonly property bool hasArgs: args !== undefined && args !== null
    readonly property bool hasAttemptId: attemptId !== undefined && attemptId !== null && attemptId !== ""
    readonly property string pageLevel: level !== undefined && level !== null ? level : ""
    readonly property var lookedUp: lookup.value
    readonly property bool lookupFound: !lookup.loading && !lookup.hasError && lookedUp !== undefined && lookedUp !== null
    readonly property var result: hasArgs ? args : lookupFound ? lookedUp : null
    readonly property bool loading: !hasArgs && hasAttemptId && lookup.loading
    readonly property string track: result ? result.track : ""
    readonly property string resultLevel: result && result.qcmLevelId !== undefined && result.qcmLevelId !== null
                                          ? result.qcmLevelId : ""

    color: VkTheme.palette.surface

    ProviderWatch {
        id: lookup
        provider: "grammarPracticeSessionResult"
        argument: page.hasArgs || !page.hasAttemptId ? undefined : page.attemptId
    }
    ProviderWatch {
        id: history
        provider: page.track === "qcm" ? "grammarPracticeSessions" : "grammarDailyAttempts"
    }

    function rows(result) {
        const list = [];
        const items = result ? result.corrections : [];
        for (let i = 0; i < items.length; ++i) {
            const item = items[i];
            list.push({
                prompt: item.prompt,
                userAnswerLabel: item.selected,
                expectedAnswerLabel: item.correctAnswer.trim() === ""
                                     ? qsTrId("grammarResultYourAnswer").arg(item.selected) : item.correctAnswer,
                isCorrect: item.isCorrect
            });
        }
        return list;
    }

    Item {
        anchors.fill: parent
        visible: page.result === null

        VkModuleAppBar {
            id: bar
            objectName: "grammarResultBar"
            width: parent.width
            onBack: GrammarDailyPages.leaveResult("", "", page.pageLevel)
        }
        VkSpinner {
            objectName: "grammarResultLoading"
            visible: page.loading
            anchors.centerIn: parent
            width: 36
            height: 36
            strokeWidth: 3
            color: VkTheme.palette.primary
        }
        Column {
            objectName: "grammarResultUnavailable"
            visible: !page.loading
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 480)
            spacing: 16
            Text {
                objectName: "grammarResultUnavailableText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("grammarResultUnavailable")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                color: VkTheme.palette.onSurfaceVariant
            }
            VkTertiaryButton {
                objectName: "grammarResultRetry"
                visible: page.hasAttemptId
                anchors.horizontalCenter: parent.horizontalCenter
                label: qsTrId("grammarResultRetry")
                onClicked: lookup.refresh()
            }
        }
    }

    VkScrollableContent {
        anchors.fill: parent
        visible: page.result !== null

        ReadingResultView {
            objectName: "grammarResultView"
            width: parent.width
            readonly property var shown: page.result
            scorePercent: shown ? shown.scorePercent : 0
            correctCount: shown ? shown.correctCount : 0
            totalQuestions: shown ? shown.totalQuestions : 0
            durationSeconds: shown ? shown.durationSeconds : 0
            remark: !shown ? "" : shown.remark !== "" ? shown.remark
                  : qsTrId(shown.scorePercent < 60 ? "grammarQcmRemarkRetry" : "grammarQcmRemarkWell")
            passThreshold: 60
            attempts: history.loading || history.hasError || !history.value ? [] : history.value
            corrections: page.rows(shown)
            tipsAvailable: false
            onRetry: GrammarDailyPages.retryResult(page.track, page.resultLevel)
            onLeave: GrammarDailyPages.leaveResult(page.track, page.resultLevel, page.pageLevel)
        }
    }
}
