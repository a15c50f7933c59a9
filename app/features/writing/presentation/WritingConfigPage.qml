import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Writing
import Vesk.ProductTour

// The writing configuration page: a Teil's card, training or timed mode (timed at first), the
// attempt history whose tap opens a past correction, and the start into the preparation. Under
// "/exams" the exercise is only looked at: no mode choice, "View exercise", no timer.
VkModuleConfigPage {
    id: page
    objectName: "writingConfigPage"

    // The tour's stop on this page: the whole page.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "writingConfig"
        showcaseKeys: tour.active ? ["schreibenConfig"] : []
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "schreibenConfig"
        item: page
        title: qsTrId("productTourSchreibenConfigTitle")
        description: qsTrId("productTourSchreibenConfigDescription")
    }

    property string teilId

    ProviderWatch {
        id: teile
        provider: "writingExerciseTypes"
    }
    ProviderWatch {
        id: history
        provider: "writingAttempts"
        argument: page.teilId
    }
    // Starts loading the task before the learner presses start.
    ProviderWatch {
        id: payload
        provider: "writingExercisePayload"
        argument: page.teilId
    }
    // Keeps corrections arriving over the socket while the page is shown.
    ProviderWatch {
        provider: "writingCorrectionWsBinder"
    }
    WritingConfigActions {
        id: actions
        Component.onCompleted: actions.refreshHistory(page.teilId)
    }

    typeId: teilId
    typesLoading: teile.loading
    typesHasError: teile.hasError
    types: teile.value ? teile.value.types : undefined
    attemptsLoading: history.loading
    attemptsHasError: history.hasError
    attempts: history.value
    initialExamMode: true
    attemptTapAction: function(attempt) { actions.openAttempt(page.teilId, attempt.id); }
    pageData: VkModuleConfigPageData {
        notFoundText: qsTrId("writingConfigNotFound")
        errorTitle: qsTrId("writingConfigNetworkError")
        retryLabel: qsTrId("writingConfigRetry")
        partLabel: function(teil) { return qsTrId("schreibenPart").arg(teil); }
        configTitle: qsTrId("writingConfigTitle")
        configIcon: "timer"
        practiceLabel: qsTrId("writingConfigTraining")
        examLabel: qsTrId("writingConfigTimed")
        practiceHint: qsTrId("writingConfigTrainingHint")
        examHint: qsTrId("writingConfigTimedHint")
        historyTitle: qsTrId("writingConfigHistory")
        emptyHistoryTitle: qsTrId("writingConfigNoAttempts")
        emptyHistoryHint: qsTrId("writingConfigFirstExercise")
        startLabel: actions.viewOnly ? qsTrId("writingConfigView") : qsTrId("writingConfigStart")
        durationLabel: qsTrId("writingConfigDuration")
        showModeToggle: !actions.viewOnly
        moduleId: "schreiben"
    }

    onRetry: {
        teile.refresh();
        payload.refresh();
    }
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.pop();
    }
    onStart: function(examMode) { actions.start(page.teilId, examMode); }
}
