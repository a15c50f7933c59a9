import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Auth

// Asks the backend to e-mail a reset code. The page stays after the success notice: the learner
// goes on with "I already have a code".
Item {
    id: page
    objectName: "forgotPasswordPage"

    ForgotPasswordController { id: controller }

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
                    title: qsTrId("authForgotPasswordTitle")
                    subtitle: qsTrId("authForgotPasswordSubtitle")
                }

                body: Column {
                    width: parent.width
                    spacing: 12

                    VkTextField {
                        id: emailField
                        objectName: "forgotEmailField"
                        width: parent.width
                        label: qsTrId("authEmailLabel")
                        hint: qsTrId("authEmailHint")
                        prefixIcon: "mail_outline"
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                        autofillHints: ["email"]
                        validator: function(value) { return VkFormValidators.email(value); }
                    }
                    AuthFormFieldLink {
                        width: parent.width
                        linkObjectName: "haveCodeLink"
                        label: qsTrId("authHaveCodeLink")
                        onActivated: RootNavigator.router.pushNamed("resetPassword")
                    }
                }

                actions: Column {
                    width: parent.width
                    spacing: 16

                    VkPrimaryButton {
                        objectName: "sendCodeButton"
                        width: parent.width
                        label: qsTrId("authSendCodeButton")
                        isLoading: controller.isLoading
                        onClicked: {
                            if (emailField.validate())
                                controller.submit(emailField.text);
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
