import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Sprachbausteine
import Vesk.ProductTour

// The gap-text hub: the two Teile of the model test of the week (the tour's while the product
// tour runs). A failed load shows an error snack bar over the empty list; retry reloads.
VkModuleExerciseTypePage {
    id: page
    objectName: "sprachbausteineExerciseTypePage"

    // The tour's two stops on this page: the module, then its exercise types.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "sprachbausteine"
        showcaseKeys: tour.active ? ["sprachbausteineIntro", "sprachbausteineType"] : []
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "sprachbausteineIntro"
        item: page
        title: qsTrId("productTourSprachbausteineIntroTitle")
        description: qsTrId("productTourSprachbausteineIntroDescription")
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "sprachbausteineType"
        item: page
        title: qsTrId("productTourSprachbausteineTypeTitle")
        description: qsTrId("productTourSprachbausteineTypeDescription")
    }

    ProviderWatch {
        id: teile
        provider: "sprachbausteineExerciseTypes"
    }
    // The cards come from the payload: a retry reloads what failed, the payload itself.
    ProviderWatch {
        id: payload
        provider: "sprachbausteineExercisePayload"
    }
    // Reloads the cards when the connection returns, while the hub is shown.
    ProviderWatch {
        provider: "sprachbausteineRefreshOnReconnect"
    }
    // While the hub shows: asks for the histories of the Teile the device has none of (after a
    // sign-in), which then show as their progress.
    ProviderWatch {
        provider: page.visible ? "sprachbausteineHubHistories" : ""
    }
    // A failed load shows its error after the frame, while the hub is shown.
    SprachbausteineHubLoadError {
        onFailed: function(messageKey) {
            failure.messageKey = messageKey;
            failure.restart();
        }
    }
    Timer {
        id: failure
        property string messageKey
        interval: 0
        onTriggered: {
            if (page.visible)
                VkSnackBar.showError(messageKey);
        }
    }

    loading: teile.loading
    hasError: teile.hasError
    errorKey: teile.errorKey
    errorArguments: teile.errorArguments
    noInternet: teile.noInternet
    types: teile.value
    pageData: VkModuleExerciseTypePageData {
        title: qsTrId("sprachbausteineHubTitle")
        description: qsTrId("sprachbausteineHubDescription")
        moduleId: "sprachbausteine"
        eyebrow: qsTrId("sprachbausteineHubEyebrow")
        partLabel: function(teil) { return qsTrId("sprachbausteinePart").arg(teil); }
        progressLabel: qsTrId("sprachbausteineProgressLabel")
        icon: "spellcheck"
        stateTitle: qsTrId("sprachbausteineHubTitle")
        showProgress: true
    }

    onRetry: payload.refresh()
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.goNamed("ueben");
    }
    onTypeSelected: function(typeId) {
        if (RootNavigator.router)
            RootNavigator.router.pushNamed("sprachbausteineConfig", {}, { type: typeId });
    }
}
