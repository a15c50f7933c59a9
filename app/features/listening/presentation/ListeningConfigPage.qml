import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Listening

// Stand-in listening configuration page over ListeningMockData, until the listening module
// serves its Teile and attempt histories from its providers. It opens in timed mode.
VkModuleConfigPage {
    id: page
    objectName: "listeningConfigPage"

    property string teilId

    typeId: teilId
    types: ListeningStandInData.exerciseTypes()
    attempts: ListeningStandInData.attemptsFor(teilId)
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
