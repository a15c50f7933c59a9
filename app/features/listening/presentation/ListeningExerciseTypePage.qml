import QtQuick
import Vesk.Core
import Vesk.Ui

// The listening hub: the Teile of the model test of the week (the tour's while the product tour
// runs), with retry.
VkModuleExerciseTypePage {
    id: page
    objectName: "listeningExerciseTypePage"

    ProviderWatch {
        id: teile
        provider: "listeningExerciseTypes"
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

    onRetry: teile.refresh()
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.goNamed("ueben");
    }
    onTypeSelected: function(typeId) {
        if (RootNavigator.router)
            RootNavigator.router.pushNamed("listeningConfig", {}, { type: typeId });
    }
}
