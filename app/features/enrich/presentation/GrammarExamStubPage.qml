import QtQuick
import Vesk.Core
import Vesk.Enrich

// Stands for the grammar exam quiz until its backend exists; no control leads here, only its path.
EnrichStubPage {
    objectName: "grammarExamStubPage"
    title: "Grammatik QCM"
    icon: "spellcheck"
    message: qsTrId("grammarExamStubMessage")
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.goNamed("grammarDaily");
    }
}
