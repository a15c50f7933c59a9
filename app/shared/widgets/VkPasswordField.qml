import QtQuick
import Vesk.Core
import Vesk.Ui

// A text field that hides its text while `obscured`; the eye at its end flips it (crossed out
// while hidden, open while shown).
VkTextField {
    id: root

    property bool obscured: true

    echoMode: obscured ? TextInput.Password : TextInput.Normal
    inputMethodHints: Qt.ImhHiddenText | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase

    VkIcon {
        objectName: root.objectName !== "" ? root.objectName + "Toggle" : "vkPasswordToggle"
        icon: root.obscured ? "visibility_off" : "visibility"
        interactive: true
        color: VkTheme.palette.onSurfaceVariant
        tapAction: function() { root.obscured = !root.obscured; }
    }
}
