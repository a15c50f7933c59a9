import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Settings

// The current password and the new one twice. Every visit starts with empty fields; the form is
// checked only when saving.
SettingsSubpageScaffold {
    id: page
    objectName: "changePasswordPage"
    title: qsTrId("changePasswordTitle")

    ChangePasswordController { id: controller }

    Column {
        width: parent.width

        Text {
            width: parent.width
            text: qsTrId("changePasswordIntro")
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: VkTheme.palette.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        Item {
            width: 1
            height: 32
        }
        Column {
            width: parent.width
            spacing: 8

            VkPasswordField {
                id: currentField
                objectName: "currentPasswordField"
                width: parent.width
                label: qsTrId("changePasswordCurrentLabel")
                hint: qsTrId("changePasswordHint")
                prefixIcon: "lock_outline"
                autofillHints: ["password"]
                validator: function(value) { return VkFormValidators.required(value); }
                onAccepted: newField.input.forceActiveFocus()
            }
            VkPasswordField {
                id: newField
                objectName: "newPasswordField"
                width: parent.width
                label: qsTrId("changePasswordNewLabel")
                hint: qsTrId("changePasswordHint")
                prefixIcon: "lock_outline"
                autofillHints: ["newPassword"]
                validator: function(value) { return VkFormValidators.strongPassword(value); }
                onAccepted: confirmField.input.forceActiveFocus()
            }
            VkPasswordField {
                id: confirmField
                objectName: "confirmPasswordField"
                width: parent.width
                label: qsTrId("changePasswordConfirmLabel")
                hint: qsTrId("changePasswordHint")
                prefixIcon: "lock_outline"
                autofillHints: ["newPassword"]
                validator: function(value) { return VkFormValidators.confirmPassword(value, newField.text); }
            }
        }
        Item {
            width: 1
            height: 32
        }
        VkPrimaryButton {
            objectName: "changePasswordButton"
            width: parent.width
            label: qsTrId("settingsSaveChanges")
            isLoading: controller.isLoading
            onClicked: {
                const currentValid = currentField.validate();
                const newValid = newField.validate();
                const confirmValid = confirmField.validate();
                if (currentValid && newValid && confirmValid)
                    controller.submit(currentField.text, newField.text, confirmField.text);
            }
        }
    }
}
