import QtQuick
import QtQuick.Layouts
import Vesk.Core
import Vesk.Ui
import Vesk.Auth

// Creates an account, then asks the learner to open the link the backend mails. The form is
// checked only when the button is pressed.
Item {
    id: page
    objectName: "registerPage"

    RegisterController { id: controller }

    // Checks every field, then sends the form; the button and Enter in the last field do this.
    function submit() {
        if (controller.isLoading)
            return;
        const fields = [firstNameField, lastNameField, emailField, phoneField, passwordField, confirmField];
        let valid = true;
        for (const field of fields)
            valid = field.validate() && valid;
        if (valid)
            controller.submit(firstNameField.text, lastNameField.text, emailField.text, phoneField.text,
                              passwordField.text, confirmField.text);
    }

    VkAuthLayout {
        id: layout
        anchors.fill: parent

        Column {
            width: parent.width

            AuthFormPageShell {
                width: parent.width
                visible: !controller.emailSent

                AuthFormEntrance {
                    width: parent.width

                    header: AuthFormHeader {
                        width: parent.width
                        wide: layout.wide
                        title: qsTrId("registerTitle")
                        subtitle: qsTrId("registerSubtitle")
                    }

                    body: Column {
                        width: parent.width
                        spacing: 8

                        GridLayout {
                            objectName: "register-name-fields"
                            width: parent.width
                            columns: layout.wide ? 2 : 1
                            columnSpacing: 16
                            rowSpacing: 8

                            VkTextField {
                                id: firstNameField
                                objectName: "register-first-name"
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignTop
                                Layout.preferredWidth: 1
                                label: qsTrId("registerFirstNameLabel")
                                hint: qsTrId("registerFirstNameLabel")
                                prefixIcon: "person_outline"
                                validator: function(value) { return VkFormValidators.required(value); }
                                onAccepted: lastNameField.input.forceActiveFocus()
                            }
                            VkTextField {
                                id: lastNameField
                                objectName: "register-last-name"
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignTop
                                Layout.preferredWidth: 1
                                label: qsTrId("registerLastNameLabel")
                                hint: qsTrId("registerLastNameLabel")
                                prefixIcon: "person_outline"
                                validator: function(value) { return VkFormValidators.required(value); }
                                onAccepted: emailField.input.forceActiveFocus()
                            }
                        }
                        VkTextField {
                            id: emailField
                            objectName: "register-email"
                            width: parent.width
                            label: qsTrId("registerEmailLabel")
                            hint: qsTrId("registerEmailHint")
                            prefixIcon: "mail_outline"
                            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                            autofillHints: ["email"]
                            validator: function(value) { return VkFormValidators.email(value); }
                        }
                        VkTextField {
                            id: phoneField
                            objectName: "register-phone"
                            width: parent.width
                            label: qsTrId("registerPhoneLabel")
                            hint: qsTrId("registerPhoneHint")
                            prefixIcon: "phone"
                            inputMethodHints: Qt.ImhDialableCharactersOnly
                            autofillHints: ["telephoneNumber"]
                            validator: function(value) { return VkFormValidators.phone(value); }
                            onAccepted: passwordField.input.forceActiveFocus()
                        }
                        VkPasswordField {
                            id: passwordField
                            objectName: "register-password"
                            width: parent.width
                            label: qsTrId("registerPasswordLabel")
                            hint: qsTrId("registerPasswordHint")
                            prefixIcon: "lock_outline"
                            validator: function(value) { return VkFormValidators.strongPassword(value); }
                        }
                        VkPasswordField {
                            id: confirmField
                            objectName: "register-confirm-password"
                            width: parent.width
                            label: qsTrId("registerConfirmPasswordLabel")
                            hint: qsTrId("registerConfirmPasswordHint")
                            prefixIcon: "lock_outline"
                            validator: function(value) {
                                return VkFormValidators.confirmPassword(value, passwordField.text);
                            }
                            onAccepted: page.submit()
                        }
                    }

                    actions: Column {
                        width: parent.width
                        spacing: 8

                        VkPrimaryButton {
                            objectName: "registerButton"
                            width: parent.width
                            label: qsTrId("registerSubmit")
                            isLoading: controller.isLoading
                            onClicked: page.submit()
                        }
                        AuthFormAccountPrompt {
                            width: parent.width
                            wide: layout.wide
                            linkObjectName: "registerLoginLink"
                            prompt: qsTrId("registerHaveAccount")
                            linkLabel: qsTrId("registerLoginLink")
                            onLinkActivated: RootNavigator.router.goNamed("login")
                        }
                    }
                }
            }

            AuthFormPageShell {
                objectName: "registerInbox"
                width: parent.width
                visible: controller.emailSent

                AuthFormEntrance {
                    width: parent.width

                    header: AuthFormHeader {
                        width: parent.width
                        wide: layout.wide
                        title: qsTrId("registerCheckInboxTitle")
                        subtitle: qsTrId("registerCheckInboxText")
                    }

                    body: Item {
                        width: parent.width
                        height: 40
                        VkIcon {
                            anchors.centerIn: parent
                            icon: "mail_outline"
                            size: 40
                            color: VkTheme.palette.secondary
                            tooltip: qsTrId("registerEmailLabel")
                        }
                    }

                    actions: VkPrimaryButton {
                        objectName: "registerBackToLoginButton"
                        width: parent.width
                        label: qsTrId("registerBackToLogin")
                        onClicked: RootNavigator.router.goNamed("login")
                    }
                }
            }
        }
    }
}
