import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Auth

// Sign-in with e-mail address and password. The form is checked only when it is sent: by the
// button or by Enter in the password field.
Item {
    id: page
    objectName: "loginPage"

    LoginController { id: controller }

    function submit() {
        if (controller.isLoading)
            return;
        const emailValid = emailField.validate();
        const passwordValid = passwordField.validate();
        if (emailValid && passwordValid)
            controller.submit(emailField.text, passwordField.text);
    }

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
                    title: qsTrId("authWelcomeBack")
                    subtitle: qsTrId("authLoginSubtitle")
                }

                body: Column {
                    width: parent.width
                    spacing: 12

                    VkTextField {
                        id: emailField
                        objectName: "loginEmailField"
                        width: parent.width
                        label: qsTrId("authEmailLabel")
                        hint: qsTrId("authEmailHint")
                        prefixIcon: "mail_outline"
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                        autofillHints: ["email"]
                        validator: function(value) { return VkFormValidators.email(value); }
                    }
                    VkPasswordField {
                        id: passwordField
                        objectName: "loginPasswordField"
                        width: parent.width
                        label: qsTrId("authPasswordLabel")
                        hint: qsTrId("authPasswordHint")
                        prefixIcon: "lock_outline"
                        autofillHints: ["password"]
                        validator: function(value) { return VkFormValidators.required(value); }
                        onAccepted: page.submit()
                    }
                    AuthFormFieldLink {
                        width: parent.width
                        linkObjectName: "forgotPasswordLink"
                        label: qsTrId("authForgotPasswordLink")
                        onActivated: RootNavigator.router.pushNamed("forgotPassword")
                    }
                }

                actions: Column {
                    width: parent.width
                    spacing: 16

                    VkPrimaryButton {
                        objectName: "loginButton"
                        width: parent.width
                        label: qsTrId("authLoginButton")
                        foregroundColor: VkTheme.palette.surface
                        isLoading: controller.isLoading
                        onClicked: page.submit()
                    }
                    AuthFormAccountPrompt {
                        width: parent.width
                        wide: layout.wide
                        linkObjectName: "createAccountLink"
                        prompt: qsTrId("authNoAccountPrompt")
                        linkLabel: qsTrId("authCreateAccountLink")
                        onLinkActivated: {
                            controller.prepareRegistration();
                            RootNavigator.router.pushNamed("register");
                        }
                    }
                }
            }
        }
    }
}
