import QtQuick
import Vesk.Core
import Vesk.Enrich

// Stands for the weekly vocabulary pack until its backend exists; no control leads here, only
// its path.
EnrichStubPage {
    objectName: "vocabStubPage"
    title: "Wortschatz"
    icon: "menu_book"
    message: qsTrId("vocabStubMessage")
    onBack: {
        if (RootNavigator.router)
            RootNavigator.router.goNamed("enrich");
    }
}
