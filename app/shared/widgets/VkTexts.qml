pragma Singleton
import QtQml

// Turns the text keys that C++ hands over (TextKey: an id of app/translations and its
// arguments) into words of the language shown. Call it inside a binding: qsTrId makes the
// binding follow a language switch, which a text translated in C++ never does.
//   text: VkTexts.text(watch.errorKey, watch.errorArguments)
//   text: VkTexts.of(VkModulePages.attemptTitle(attempt))
QtObject {
    // An empty id is a plain text (the server's words, a date): its one argument, as it is.
    function text(id: string, args: var): string {
        const values = args || [];
        if (id === "")
            return values.length > 0 ? String(values[0]) : "";
        let shown = qsTrId(id);
        for (let i = 0; i < values.length; ++i)
            shown = shown.arg(values[i]);
        return shown;
    }

    // A textKey value (or anything with `id` and `arguments`); "" for none.
    function of(key: var): string {
        return key ? text(key.id, key.arguments) : "";
    }
}
