import QtQml

// What a module passes to VkModuleExerciseTypePage: its texts, picture key, icon and switches.
QtObject {
    property string title
    // Not shown when blank.
    property string description
    // "horen", "lesen", "sprachbausteine", "schreiben", "sprechen", or null off the exam modules.
    property var moduleId: null
    // Not shown when blank.
    property string eyebrow
    // Teil number (1..99) to its label, e.g. "Teil 2"; "" on hubs without Teile.
    property var partLabel: null

    // The label of a Teil by `partLabel`; "" without one.
    function labelFor(teil: int): string {
        return typeof partLabel === "function" ? partLabel.call(null, teil) : "";
    }
    property string progressLabel
    // Shown in place of a card picture that cannot be shown.
    property string icon: "image"
    // App-bar title of the loading, empty and error states.
    property string stateTitle
    property bool showProgress: false
}
