import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.GrammarDaily

// A QCM level's configuration on the kit's configuration page: the level's card with its
// resume line, practice or timed mode, the QCM history and the start. A locked level never
// shows its settings: a bare loading page, then the notice and the levels.
Item {
    id: page
    objectName: "grammarQcmConfigPage"

    property string level: "1"

    GrammarQcmConfigController {
        id: controller
        level: page.level
    }

    ProviderWatch {
        id: history
        provider: "grammarPracticeSessions"
    }

    Rectangle {
        objectName: "grammarQcmConfigLocked"
        anchors.fill: parent
        visible: controller.phase === "locked"
        color: VkTheme.palette.scaffoldBackground
        VkSpinner {
            anchors.centerIn: parent
            width: 36
            height: 36
            strokeWidth: 3
            color: VkTheme.palette.primary
        }
    }

    VkModuleConfigPage {
        id: config
        objectName: "grammarQcmConfig"
        anchors.fill: parent
        visible: controller.phase !== "locked"
        typeId: page.level
        typesLoading: controller.phase === "loading"
        typesHasError: controller.phase === "error"
        types: controller.phase === "data" ? controller.types : undefined
        attemptsLoading: history.loading
        attemptsHasError: history.hasError
        attempts: history.value
        initialExamMode: false
        attemptTapAction: function(attempt) { controller.openAttempt(attempt.id); }
        pageData: VkModuleConfigPageData {
            notFoundText: qsTrId("grammarQcmConfigNotFound")
            errorTitle: qsTrId("grammarQcmConfigErrorTitle")
            retryLabel: qsTrId("grammarQcmConfigRetry")
            partLabel: function(teil) { return ""; }
            configTitle: qsTrId("grammarQcmConfigTitle")
            configIcon: "timer"
            practiceLabel: qsTrId("grammarQcmConfigPractice")
            examLabel: qsTrId("grammarQcmConfigExam")
            practiceHint: qsTrId("grammarQcmConfigPracticeHint")
            examHint: qsTrId("grammarQcmConfigExamHint")
            historyTitle: qsTrId("grammarQcmConfigHistory")
            emptyHistoryTitle: qsTrId("grammarQcmConfigNoAttempts")
            emptyHistoryHint: qsTrId("grammarQcmConfigNoAttemptsHint")
            startLabel: qsTrId("grammarQcmConfigStart")
            durationLabel: qsTrId("grammarQcmConfigDuration")
            showModeToggle: true
            moduleId: "grammar"
        }
        onRetry: controller.retry()
        onBack: controller.back()
        onStart: function(examMode) { controller.start(examMode); }
    }
}
