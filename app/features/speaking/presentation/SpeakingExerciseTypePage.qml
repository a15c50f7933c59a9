import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Speaking

// The speaking hub: the speaking Teile with their progress.
VkModuleExerciseTypePage {
    id: page
    objectName: "speakingExerciseTypePage"

    ProviderWatch {
        id: teile
        provider: "speakingExerciseTypes"
    }
    SpeakingConfigActions {
        id: actions
    }

    loading: teile.loading
    hasError: teile.hasError
    errorKey: teile.errorKey
    errorArguments: teile.errorArguments
    noInternet: teile.noInternet
    types: teile.value
    pageData: VkModuleExerciseTypePageData {
        title: qsTrId("speakingHubTitle")
        description: qsTrId("speakingHubDescription")
        moduleId: "sprechen"
        eyebrow: qsTrId("speakingHubEyebrow")
        partLabel: function(teil) { return qsTrId("sprechenPart").arg(teil); }
        progressLabel: qsTrId("speakingHubProgress")
        icon: "mic"
        stateTitle: qsTrId("speakingHubExerciseType")
        showProgress: true
    }

    onRetry: actions.reloadTeile()
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.goNamed("ueben");
    }
    onTypeSelected: function(typeId) {
        if (RootNavigator.router)
            RootNavigator.router.pushNamed("speakingConfig", {}, { type: typeId });
    }
}
