import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Auth

// The code from the e-mail and a new password, twice. A successful reset signs the learner in.
Item {
    id: page
    objectName: "resetPasswordPage"

    ResetPasswordController { id: controller }

    VkAuthLayout {
        id: layout
        anchors.fill: parent

        AuthFormPageShell {
            width: parent.width

            AuthFormEntrance {
                width: parent.width

                header: AuthFormHeader {
                    width: parent.width
                    wide: layout.wide
                    title: qsTrId("authResetPasswordTitle")
                    subtitle: qsTrId("authResetPasswordSubtitle")
                }

                body: Column {
                    width: parent.width
                    spacing: 12

                    VkTextField {
                        id: codeField
                        objectName: "resetCodeField"
                        width: parent.width
                        label: qsTrId("authResetCodeLabel")
                        hint: qsTrId("authResetCodeHint")
                        prefixIcon: "vpn_key"
                        validator: function(value) { return VkFormValidators.required(value); }
                        onAccepted: newPasswordField.input.forceActiveFocus()
                    }
                    VkPasswordField {
                        id: newPasswordField
                        objectName: "newPasswordField"
                        width: parent.width
                        label: qsTrId("authNewPasswordLabel")
                        hint: qsTrId("authNewPasswordHint")
                        prefixIcon: "lock_outline"
                        autofillHints: ["newPassword"]
                        validator: function(value) { return VkFormValidators.strongPassword(value); }
                        onAccepted: confirmField.input.forceActiveFocus()
                    }
                    VkPasswordField {
                        id: confirmField
                        objectName: "confirmPasswordField"
                        width: parent.width
                        label: qsTrId("authConfirmPasswordLabel")
                        hint: qsTrId("authConfirmPasswordHint")
                        prefixIcon: "lock_outline"
                        autofillHints: ["newPassword"]
                        validator: function(value) {
                            return VkFormValidators.confirmPassword(value, newPasswordField.text);
                        }
                    }
                }

                actions: Column {
                    width: parent.width
                    spacing: 16

                    VkPrimaryButton {
                        objectName: "resetButton"
                        width: parent.width
                        label: qsTrId("authResetButton")
                        isLoading: controller.isLoading
                        onClicked: {
                            const codeValid = codeField.validate();
                            const newValid = newPasswordField.validate();
                            const confirmValid = confirmField.validate();
                            if (codeValid && newValid && confirmValid)
                                controller.submit(codeField.text, newPasswordField.text, confirmField.text);
                        }
                    }
                    AuthFormAccountPrompt {
                        width: parent.width
                        wide: layout.wide
                        linkObjectName: "backToLoginLink"
                        prompt: qsTrId("authRememberPasswordPrompt")
                        linkLabel: qsTrId("authLoginButton")
                        onLinkActivated: RootNavigator.router.goNamed("login")
                    }
                }
            }
        }
    }
}
