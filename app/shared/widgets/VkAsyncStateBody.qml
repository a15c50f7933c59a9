import QtQuick

// Shows one of four caller-given components for an async list (as a ProviderWatch gives it):
// loading, error, an empty list, or the items. A reload that keeps its previous value or
// error keeps showing it. The shown item may declare `error` (the error's text in the language
// shown) and `items` properties, which are kept up to date, and a `retry()` signal, which is
// forwarded.
//   ProviderWatch { id: teile; provider: "listeningExerciseTypes" }
//   VkAsyncStateBody { loading: teile.loading; hasError: teile.hasError; errorKey: teile.errorKey;
//                      errorArguments: teile.errorArguments; value: teile.value;
//                      onRetry: teile.refresh(); dataComponent: ... }
Item {
    id: root

    property bool loading: false
    property bool hasError: false
    // The error as a text key and its arguments (VkTexts.text).
    property string errorKey
    property var errorArguments: []
    property var value
    property Component loadingComponent
    property Component emptyComponent
    property Component errorComponent
    property Component dataComponent

    signal retry()

    readonly property bool hasValue: value !== undefined && value !== null
    readonly property var items: hasValue ? value : []
    readonly property string phase: loading && !hasValue && !hasError ? "loading"
                                  : hasError ? "error"
                                  : items.length === 0 ? "empty" : "data"

    Loader {
        id: loader
        objectName: "vkAsyncStateLoader"
        anchors.fill: parent
        sourceComponent: root.phase === "loading" ? root.loadingComponent
                       : root.phase === "error" ? root.errorComponent
                       : root.phase === "empty" ? root.emptyComponent : root.dataComponent

        onLoaded: {
            if (item.hasOwnProperty("error"))
                item.error = Qt.binding(function() { return VkTexts.text(root.errorKey, root.errorArguments); });
            if (item.hasOwnProperty("items"))
                item.items = Qt.binding(function() { return root.items; });
            if (typeof item.retry === "function" && typeof item.retry.connect === "function")
                item.retry.connect(root.retry);
        }
    }
}
