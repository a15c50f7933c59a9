import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Auth

// Opened by the link in the verification e-mail: redeems its token at once. While it runs a
// spinner shows; a link without a token or a refused one says so and offers the sign-in page.
Item {
    id: page
    objectName: "verifyEmailPage"

    // The link's "token" query parameter; null when it has none.
    property var token: null

    VerifyEmailController { id: controller }

    // After the first frame has been drawn.
    Timer {
        interval: 0
        running: true
        onTriggered: controller.verify(page.token)
    }

    VkAuthLayout {
        id: layout
        anchors.fill: parent

        Column {
            width: parent.width

            AuthFormPageShell {
                objectName: "verifyEmailVerifying"
                width: parent.width
                visible: controller.verifying

                AuthFormEntrance {
                    width: parent.width
                    header: AuthFormHeader {
                        width: parent.width
                        wide: layout.wide
                        title: qsTrId("verifyEmailVerifying")
                    }
                    body: Item {
                        width: parent.width
                        height: 20
                        VkSpinner {
                            anchors.centerIn: parent
                            width: 20
                            height: 20
                            strokeWidth: 2
                            color: VkTheme.palette.secondary
                        }
                    }
                }
            }

            AuthFormPageShell {
                objectName: controller.missingToken ? "verifyEmailInvalidLink" : "verifyEmailFailed"
                width: parent.width
                visible: !controller.verifying

                AuthFormEntrance {
                    width: parent.width
                    header: AuthFormHeader {
                        width: parent.width
                        wide: layout.wide
                        title: controller.missingToken ? qsTrId("verifyEmailInvalidLink")
                                                       : qsTrId("verifyEmailFailed")
                    }
                    actions: VkPrimaryButton {
                        objectName: "verifyEmailLoginButton"
                        width: parent.width
                        label: qsTrId("verifyEmailLogin")
                        onClicked: RootNavigator.router.goNamed("login")
                    }
                }
            }
        }
    }
}
