import QtQml

// What a module passes to VkModuleConfigPage; every text is already in the learner's language.
QtObject {
    // Shown when the type is missing.
    property string notFoundText
    // Shown when the type list failed.
    property string errorTitle
    property string retryLabel
    // Teil number (1..99) to its label, e.g. "Teil 2".
    property var partLabel: null

    // The label of a Teil by `partLabel`; "" without one.
    function labelFor(teil: int): string {
        return typeof partLabel === "function" ? partLabel.call(null, teil) : "";
    }
    property string configTitle
    property string configIcon: "timer"
    property string practiceLabel
    property string examLabel
    property string practiceHint
    property string examHint
    property string historyTitle
    // Shown when there is no attempt, and when the history failed to load.
    property string emptyHistoryTitle
    property string emptyHistoryHint
    property string startLabel
    // Put before an attempt's duration.
    property string durationLabel
    property bool showModeToggle: true
    // "horen", "lesen", "sprachbausteine", "schreiben", "sprechen", or null off the exam modules.
    property var moduleId: null
}
