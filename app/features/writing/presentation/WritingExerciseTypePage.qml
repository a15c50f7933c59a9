import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Writing
import Vesk.ProductTour

// The writing hub: the writing Teile of the model test of the week (the tour's while the
// product tour runs). Its back button always leads to the practice hub.
VkModuleExerciseTypePage {
    id: page
    objectName: "writingExerciseTypePage"

    // The tour's two stops on this page: the module, then its exercise types.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "writing"
        showcaseKeys: tour.active ? ["schreibenIntro", "schreibenType"] : []
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "schreibenIntro"
        item: page
        title: qsTrId("productTourSchreibenIntroTitle")
        description: qsTrId("productTourSchreibenIntroDescription")
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "schreibenType"
        item: page
        title: qsTrId("productTourSchreibenTypeTitle")
        description: qsTrId("productTourSchreibenTypeDescription")
    }

    ProviderWatch {
        id: teile
        provider: "writingExerciseTypes"
    }
    // Reloads the cards and tasks when the connection returns.
    ProviderWatch {
        provider: "writingRefreshOnReconnect"
    }
    // While the hub shows: asks for the histories of the Teile the device has none of (after a
    // sign-in), which then show as their progress.
    ProviderWatch {
        provider: page.visible ? "writingHubHistories" : ""
    }

    loading: teile.loading
    hasError: teile.hasError
    errorKey: teile.errorKey
    errorArguments: teile.errorArguments
    noInternet: teile.noInternet
    types: teile.value ? teile.value.types : undefined
    pageData: VkModuleExerciseTypePageData {
        title: qsTrId("writingHubTitle")
        description: qsTrId("writingHubDescription")
        moduleId: "schreiben"
        eyebrow: qsTrId("writingHubEyebrow")
        partLabel: function(teil) { return qsTrId("schreibenPart").arg(teil); }
        progressLabel: qsTrId("writingHubProgress")
        icon: "edit"
        stateTitle: qsTrId("writingHubExerciseType")
        showProgress: true
    }

    onRetry: teile.refresh()
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.goNamed("ueben");
    }
    onTypeSelected: function(typeId) {
        if (RootNavigator.router)
            RootNavigator.router.pushNamed("writingConfig", {}, { type: typeId });
    }
}
