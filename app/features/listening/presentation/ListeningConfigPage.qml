import QtQuick
import Vesk.Core
import Vesk.Ui

// The listening configuration page: a Teil of the listening providers with its attempt
// history. It opens in timed mode.
VkModuleConfigPage {
    id: page
    objectName: "listeningConfigPage"

    property string teilId

    ProviderWatch {
        id: teile
        provider: "listeningExerciseTypes"
    }
    ProviderWatch {
        id: history
        provider: "listeningAttempts"
        argument: page.teilId
    }

    typeId: teilId
    typesLoading: teile.loading
    typesHasError: teile.hasError
    types: teile.value
    attemptsLoading: history.loading
    attemptsHasError: history.hasError
    attempts: history.value
    initialExamMode: true
    pageData: VkModuleConfigPageData {
        notFoundText: qsTrId("listeningConfigNotFound")
        errorTitle: qsTrId("listeningConfigErrorTitle")
        retryLabel: qsTrId("listeningConfigRetry")
        partLabel: function(teil) { return qsTrId("hoerenPart").arg(teil); }
        configTitle: qsTrId("listeningConfigCardTitle")
        configIcon: "timer"
        practiceLabel: qsTrId("listeningConfigTraining")
        examLabel: qsTrId("listeningConfigTimed")
        practiceHint: qsTrId("listeningConfigTrainingHint")
        examHint: qsTrId("listeningConfigTimedHint")
        historyTitle: qsTrId("listeningConfigHistory")
        emptyHistoryTitle: qsTrId("listeningConfigNoAttempts")
        emptyHistoryHint: qsTrId("listeningConfigNoAttemptsHint")
        startLabel: qsTrId("listeningConfigStart")
        durationLabel: qsTrId("listeningConfigDuration")
        showModeToggle: true
        moduleId: "horen"
    }

    onRetry: {
        teile.refresh();
        history.refresh();
    }
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.pop();
    }
    onStart: function(examMode) {
        if (RootNavigator.router)
            RootNavigator.router.pushNamed("listeningExercise", {},
                                           { type: page.teilId, timed: examMode ? "true" : "false" });
    }
}
