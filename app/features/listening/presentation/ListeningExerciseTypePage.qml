import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Listening
import Vesk.ProductTour

// The listening hub: the Teile of the model test of the week (the tour's while the product tour
// runs), with retry.
VkModuleExerciseTypePage {
    id: page
    objectName: "listeningExerciseTypePage"

    // The tour's two stops on this page: the module, then its exercise types.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "listening"
        showcaseKeys: tour.active ? ["horenIntro", "horenType"] : []
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "horenIntro"
        item: page
        title: qsTrId("productTourHorenIntroTitle")
        description: qsTrId("productTourHorenIntroDescription")
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "horenType"
        item: page
        title: qsTrId("productTourHorenTypeTitle")
        description: qsTrId("productTourHorenTypeDescription")
    }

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
    // While the hub shows: asks for the histories of the Teile the device has none of (after a
    // sign-in), which then show as their progress.
    ProviderWatch {
        provider: page.visible ? "listeningHubHistories" : ""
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
