import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Sprachbausteine
import Vesk.ProductTour

// The gap-text configuration page: a Teil's card with its attempt history. It opens in timed
// mode; under "/exams" its actions stay in the catalogue's branch.
VkModuleConfigPage {
    id: page
    objectName: "sprachbausteineConfigPage"

    // The tour's stop on this page: the whole page.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "sprachbausteineConfig"
        showcaseKeys: tour.active ? ["sprachbausteineConfig"] : []
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "sprachbausteineConfig"
        item: page
        title: qsTrId("productTourSprachbausteineConfigTitle")
        description: qsTrId("productTourSprachbausteineConfigDescription")
    }

    property string teilId

    ProviderWatch {
        id: teile
        provider: "sprachbausteineExerciseTypes"
    }
    ProviderWatch {
        id: history
        provider: "sprachbausteineAttempts"
        argument: page.teilId
    }
    ProviderWatch {
        id: payload
        provider: "sprachbausteineExercisePayload"
    }
    SprachbausteineConfigActions {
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
        notFoundText: qsTrId("sprachbausteineConfigNotFound")
        errorTitle: qsTrId("sprachbausteineConfigErrorTitle")
        retryLabel: qsTrId("sprachbausteineRetry")
        partLabel: function(teil) { return qsTrId("sprachbausteinePart").arg(teil); }
        configTitle: qsTrId("sprachbausteineConfigCardTitle")
        configIcon: "timer"
        practiceLabel: qsTrId("sprachbausteineModeTraining")
        examLabel: qsTrId("sprachbausteineModeTimed")
        practiceHint: qsTrId("sprachbausteineModeTrainingHint")
        examHint: qsTrId("sprachbausteineModeTimedHint")
        historyTitle: qsTrId("sprachbausteineHistoryTitle")
        emptyHistoryTitle: qsTrId("sprachbausteineHistoryEmptyTitle")
        emptyHistoryHint: qsTrId("sprachbausteineHistoryEmptyHint")
        startLabel: qsTrId("sprachbausteineStartExercise")
        durationLabel: qsTrId("sprachbausteineDurationLabel")
        showModeToggle: true
        moduleId: "sprachbausteine"
    }

    // The payload carries the cards: reloading it reloads them too.
    onRetry: payload.refresh()
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.pop();
    }
    onStart: function(examMode) { actions.start(page.teilId, examMode); }
}
