import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading
import Vesk.ProductTour

// The reading hub: the Teile of the model test of the week (the tour's while the product tour
// runs). A failed load shows an error snack bar over the empty list; retry reloads.
VkModuleExerciseTypePage {
    id: page
    objectName: "readingExerciseTypePage"

    // The tour's two stops on this page: the module, then its exercise types.
    ProductTourShowcaseStarter {
        id: tour
        routeName: "reading"
        showcaseKeys: tour.active ? ["lesenIntro", "lesenType"] : []
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "lesenIntro"
        item: page
        title: qsTrId("productTourLesenIntroTitle")
        description: qsTrId("productTourLesenIntroDescription")
    }
    ProductTourShowcaseTarget {
        active: tour.active
        key: "lesenType"
        item: page
        title: qsTrId("productTourLesenTypeTitle")
        description: qsTrId("productTourLesenTypeDescription")
    }

    ProviderWatch {
        id: teile
        provider: "readingExerciseTypes"
    }
    // The cards come from the payload: a retry has to reload what failed, the payload itself,
    // or the cards would be rebuilt from the same stored failure.
    ProviderWatch {
        id: payload
        provider: "readingExercisePayload"
    }
    // Reloads payload and cards when the connection returns; stays on once the hub was shown.
    ProviderWatch {
        provider: "readingRefreshOnReconnect"
    }
    // While the hub shows: asks for the histories of the Teile the device has none of (after a
    // sign-in), which then show as their progress.
    ProviderWatch {
        provider: page.visible ? "readingHubHistories" : ""
    }
    // A failed load shows its error after the frame, while the hub is shown.
    ReadingHubLoadError {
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
        // The module's name, the same in every language.
        title: "Lesen"
        description: qsTrId("readingHubSubtitle")
        moduleId: "lesen"
        eyebrow: qsTrId("readingHubBadge")
        partLabel: function(teil) { return qsTrId("lesenPart").arg(teil); }
        progressLabel: qsTrId("readingHubProgressLabel")
        icon: "menu_book"
        stateTitle: qsTrId("readingHubStateTitle")
        showProgress: true
    }

    onRetry: payload.refresh()
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.goNamed("ueben");
    }
    onTypeSelected: function(typeId) {
        if (RootNavigator.router)
            RootNavigator.router.pushNamed("readingConfig", {}, { type: typeId });
    }
}
