import QtQuick
import Vesk.Core
import Vesk.Ui

// A module key under "/exams" that names no module: a single back arrow to the catalogue.
Rectangle {
    objectName: "unknownExamsModulePage"

    color: VkTheme.palette.scaffoldBackground

    VkIcon {
        objectName: "unknownExamsModuleBack"
        anchors.centerIn: parent
        icon: "arrow_back"
        size: 24
        interactive: true
        tapAction: function() {
            if (RootNavigator.router)
                RootNavigator.router.goNamed("exams")
        }
        Accessible.name: "back"
    }
}
