import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Listening

// Stand-in listening hub over ListeningMockData, until the listening module serves its Teile
// from its providers.
VkModuleExerciseTypePage {
    id: page
    objectName: "listeningExerciseTypePage"

    types: ListeningStandInData.exerciseTypes()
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

    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.goNamed("ueben");
    }
    onTypeSelected: function(typeId) {
        if (RootNavigator.router)
            RootNavigator.router.pushNamed("listeningConfig", {}, { type: typeId });
    }
}
