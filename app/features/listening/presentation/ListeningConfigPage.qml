import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Listening
import Vesk.ProductTour

// The listening configuration page: a Teil of the listening providers with its attempt
// history, whose rows open their stored result. It opens in timed mode; start stays inside the
// exam catalogue's branch when the page runs there.
VkModuleConfigPage {
    id: page
    objectName: "listeningConfigPage"

    // The tour's stop on this page: the whole page.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "listeningConfig"
        showcaseKeys: tour.active ? ["horenConfig"] : []
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "horenConfig"
        item: page
        title: qsTrId("productTourHorenConfigTitle")
        description: qsTrId("productTourHorenConfigDescription")
    }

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
    ListeningConfigActions {
        id: actions
    }

    typeId: teilId
    typesLoading: teile.loading
    typesHasError: teile.hasError
    types: teile.value
    attemptsLoading: history.loading
    attemptsHasError: history.hasError
    attempts: history.value
    initialExamMode: true
    attemptTapAction: function(attempt) { actions.openAttempt(page.teilId, attempt.id); }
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
    onStart: function(examMode) { actions.start(page.teilId, examMode); }
}
