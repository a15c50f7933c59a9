import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading
import Vesk.ProductTour

// The reading configuration page: a Teil's card with its attempt history. It opens in timed
// mode; under "/exams" its actions stay in the catalogue's branch.
VkModuleConfigPage {
    id: page
    objectName: "readingConfigPage"

    // The tour's stop on this page: the whole page.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "readingConfig"
        showcaseKeys: tour.active ? ["lesenConfig"] : []
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "lesenConfig"
        item: page
        title: qsTrId("productTourLesenConfigTitle")
        description: qsTrId("productTourLesenConfigDescription")
    }

    property string teilId

    ProviderWatch {
        id: teile
        provider: "readingExerciseTypes"
    }
    ProviderWatch {
        id: history
        provider: "readingAttempts"
        argument: page.teilId
    }
    ProviderWatch {
        id: payload
        provider: "readingExercisePayload"
    }
    ReadingConfigActions {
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
        notFoundText: qsTrId("readingConfigNotFound")
        errorTitle: qsTrId("readingConfigErrorTitle")
        retryLabel: qsTrId("readingConfigRetry")
        partLabel: function(teil) { return qsTrId("lesenPart").arg(teil); }
        configTitle: qsTrId("readingConfigCardTitle")
        configIcon: "timer"
        practiceLabel: qsTrId("readingConfigTraining")
        examLabel: qsTrId("readingConfigTimed")
        practiceHint: qsTrId("readingConfigTrainingHint")
        examHint: qsTrId("readingConfigTimedHint")
        historyTitle: qsTrId("readingConfigHistory")
        emptyHistoryTitle: qsTrId("readingConfigNoAttempts")
        emptyHistoryHint: qsTrId("readingConfigNoAttemptsHint")
        startLabel: qsTrId("readingConfigStart")
        durationLabel: qsTrId("readingConfigDuration")
        showModeToggle: true
        moduleId: "lesen"
    }

    // The payload carries the cards: reloading it reloads them too.
    onRetry: payload.refresh()
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.pop();
    }
    onStart: function(examMode) { actions.start(page.teilId, examMode); }
}
