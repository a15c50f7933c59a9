import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Settings

// The learner's first and last name; the e-mail is shown, not editable. Every visit reads the
// stored user again and puts its names into the fields.
SettingsSubpageScaffold {
    id: page
    objectName: "profileEditPage"
    title: qsTrId("settingsProfileTitle")

    ProfileEditController {
        id: controller
        onStoredUserLoaded: {
            firstNameField.text = controller.firstName;
            lastNameField.text = controller.lastName;
        }
    }
    Component.onCompleted: controller.load()

    VkSpinner {
        objectName: "profileEditLoading"
        visible: !controller.initialized
        anchors.horizontalCenter: parent.horizontalCenter
        width: 40
        height: 40
    }

    Column {
        visible: controller.initialized
        width: parent.width

        Text {
            width: parent.width
            text: qsTrId("profileEmailLabel")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: VkTheme.palette.onSurfaceVariant
        }
        Text {
            objectName: "profileEmail"
            width: parent.width
            topPadding: 4
            text: controller.email
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: VkTheme.palette.onSurface
            elide: Text.ElideMiddle
        }
        Item {
            width: 1
            height: 16
        }
        VkTextField {
            id: firstNameField
            objectName: "profileFirstNameField"
            width: parent.width
            label: qsTrId("profileFirstNameLabel")
            errorText: controller.firstNameError !== "" ? qsTrId(controller.firstNameError) : ""
            onTextEdited: value => controller.updateFirstName(value)
        }
        Item {
            width: 1
            height: 8
        }
        VkTextField {
            id: lastNameField
            objectName: "profileLastNameField"
            width: parent.width
            label: qsTrId("profileLastNameLabel")
            errorText: controller.lastNameError !== "" ? qsTrId(controller.lastNameError) : ""
            onTextEdited: value => controller.updateLastName(value)
        }
        Item {
            width: 1
            height: 32
        }
        VkPrimaryButton {
            objectName: "profileSaveButton"
            width: parent.width
            label: qsTrId("settingsSaveChanges")
            isLoading: controller.isLoading
            onClicked: controller.save(firstNameField.text, lastNameField.text)
        }
    }
}
