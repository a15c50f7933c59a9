import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Auth

// Shown when the system's password store did not answer while the app looked for the stored
// session (a locked keyring waiting for its password, for one). Whether the learner is signed in
// is not known: the page says so and asks again on "Retry", by going where the learner was going.
Item {
    id: page
    objectName: "signInWaitPage"

    // The location that was asked for (the "from" query); null when it has none.
    property var from: null

    // Only a location inside the app, and never this page again.
    function retryLocation() {
        const target = typeof page.from === "string" ? page.from.trim() : "";
        if (!target.startsWith("/") || target.startsWith("//") || target.startsWith("/sign-in-wait"))
            return "/";
        return target;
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
                    title: qsTrId("signInWaitTitle")
                    subtitle: qsTrId("signInWaitText")
                }
                actions: VkPrimaryButton {
                    objectName: "signInWaitRetry"
                    width: parent.width
                    label: qsTrId("signInWaitRetry")
                    onClicked: RootNavigator.router.go(page.retryLocation())
                }
            }
        }
    }
}
