import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Speaking

// The speaking configuration page: a Teil with its history (not opened from here) and the mode,
// preselected from the learner's last choice for this Teil. In the exam catalogue the exercise
// is only shown: no mode choice, and "View exercise".
VkModuleConfigPage {
    id: page
    objectName: "speakingConfigPage"

    property string teilId

    ProviderWatch {
        id: teile
        provider: "speakingExerciseTypes"
    }
    ProviderWatch {
        id: history
        provider: "speakingAttempts"
        argument: page.teilId
    }
    SpeakingConfigActions {
        id: actions
    }

    typeId: teilId
    typesLoading: teile.loading
    typesHasError: teile.hasError
    types: teile.value
    attemptsLoading: history.loading
    attemptsHasError: history.hasError
    attempts: history.value
    initialExamMode: actions.preselectedTimed(page.teilId)
    pageData: VkModuleConfigPageData {
        notFoundText: qsTrId("speakingConfigNotFound")
        errorTitle: qsTrId("speakingConfigNetworkError")
        retryLabel: qsTrId("speakingConfigRetry")
        partLabel: function(teil) { return qsTrId("sprechenPart").arg(teil); }
        configTitle: qsTrId("speakingConfigTitle")
        configIcon: "timer"
        practiceLabel: qsTrId("speakingConfigTraining")
        examLabel: qsTrId("speakingConfigTimed")
        practiceHint: qsTrId("speakingConfigTrainingHint")
        examHint: qsTrId("speakingConfigTimedHint")
        historyTitle: qsTrId("speakingConfigHistory")
        emptyHistoryTitle: qsTrId("speakingConfigNoAttempts")
        emptyHistoryHint: qsTrId("speakingConfigFirstExercise")
        startLabel: actions.viewOnly ? qsTrId("speakingConfigView") : qsTrId("speakingConfigStart")
        durationLabel: qsTrId("speakingConfigDuration")
        showModeToggle: !actions.viewOnly
        moduleId: "sprechen"
    }

    onRetry: actions.reloadTeile()
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.pop();
    }
    onStart: function(examMode) { actions.start(page.teilId, examMode); }
}
