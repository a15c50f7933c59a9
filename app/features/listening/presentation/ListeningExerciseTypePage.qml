import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Listening

// The listening hub: the Teile of the model test of the week (the tour's while the product tour
// runs), with retry.
VkModuleExerciseTypePage {
    id: page
    objectName: "listeningExerciseTypePage"

    ProviderWatch {
        id: teile
        provider: "listeningExerciseTypes"
    }
    ListeningConfigActions {
        id: actions
    }
    // Reloads the Teile when the connection returns, while the hub is shown.
    ProviderWatch {
        provider: "listeningRefreshOnReconnect"
    }

    loading: teile.loading
    hasError: teile.hasError
    errorKey: teile.errorKey
    errorArguments: teile.errorArguments
    noInternet: teile.noInternet
    types: teile.value
    pageData: VkModuleExerciseTypePageData {
        title: "Hören"
        description: qsTrId("listeningHubSubtitle")
        moduleId: "horen"
        eyebrow: qsTrId("listeningHubBadge")
        partLabel: function(teil) { return qsTrId("hoerenPart").arg(teil); }
        progressLabel: qsTrId("listeningHubProgressLabel")
        icon: "headphones"
        stateTitle: qsTrId("listeningHubStateTitle")
        showProgress: true
    }

    // The week the Teile belong to may be what failed.
    onRetry: actions.reloadTeile()
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.goNamed("ueben");
    }
    onTypeSelected: function(typeId) {
        if (RootNavigator.router)
            RootNavigator.router.pushNamed("listeningConfig", {}, { type: typeId });
    }
}
