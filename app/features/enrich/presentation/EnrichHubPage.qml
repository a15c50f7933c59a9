import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Enrich

// The enrichment hub: grammar of the day and the vocabulary of the week as the two cards of the
// generic module hub. It loads nothing, so it never shows a loading or failed state.
VkModuleExerciseTypePage {
    id: page
    objectName: "enrichHubPage"

    loading: false
    hasError: false
    // The cards as ExerciseType fields; the hub shows neither the prompt nor the minutes.
    types: [
        {
            id: "grammar",
            title: "Grammatik",
            subtitle: qsTrId("enrichGrammarSubtitle"),
            prompt: qsTrId("enrichGrammarPrompt"),
            imagePath: "assets/images/enrich/enrich_card_grammatik.jpg",
            progress: 0,
            part: 1,
            durationMinutes: 15,
            playsAllowed: 0
        },
        {
            id: "vocab",
            title: "Wortschatz",
            subtitle: qsTrId("enrichVocabSubtitle"),
            prompt: qsTrId("enrichVocabPrompt"),
            imagePath: "assets/images/enrich/enrich_card_wortschatz.jpg",
            progress: 0,
            part: 2,
            durationMinutes: 10,
            playsAllowed: 0
        }
    ]
    pageData: VkModuleExerciseTypePageData {
        title: "Wortschatz & Grammatik"
        description: qsTrId("enrichHubSubtitle")
        eyebrow: qsTrId("enrichHubBadge")
        progressLabel: ""
        icon: "spellcheck"
        stateTitle: "Wortschatz & Grammatik"
        showProgress: false
    }

    // Nothing was loaded, so there is nothing to load again.
    onRetry: {}
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.goNamed("ueben");
    }
    onTypeSelected: function(typeId) { EnrichHubRules.openEntry(typeId); }
}
