import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Settings

// The settings: the signed-in learner's account (profile, password), the device's preferences
// (language, notifications, sounds, theme), the tour replay, the sign-out and the version line.
Item {
    id: page
    objectName: "reglagesPage"

    readonly property bool wide: Window.width >= 900
    // The account shows once the stored user has been read, and hides while it is read again.
    readonly property var storedUser: !user.loading && !user.hasError && user.value ? user.value : null

    SettingsPageController { id: settings }
    ProviderWatch {
        id: user
        provider: "userFromSecureStorage"
    }

    Rectangle {
        anchors.fill: parent
        color: VkTheme.palette.surface
    }

    Item {
        id: appBar
        objectName: "reglagesAppBar"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !page.wide
        height: visible ? 56 : 0

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("settingsProfileTitle")
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: VkTheme.palette.onSurface
            elide: Text.ElideRight
        }
    }

    VkScrollableContent {
        objectName: "reglagesList"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        padding: 16

        Column {
            width: Math.min(parent.width, 600)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12

            Column {
                objectName: "reglagesHeading"
                visible: page.wide
                width: parent.width
                spacing: 4
                bottomPadding: 12

                Text {
                    width: parent.width
                    text: qsTrId("settingsPreparationLabel")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: VkTheme.palette.primary
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: qsTrId("settingsProfileTitle")
                    textFormat: Text.PlainText
                    font.pixelSize: 34
                    font.weight: Font.Bold
                    color: VkTheme.palette.onSurface
                    elide: Text.ElideRight
                }
            }

            Column {
                objectName: "reglagesAccountSection"
                visible: page.storedUser !== null
                width: parent.width
                spacing: 12

                SettingsSectionHeader {
                    width: parent.width
                    title: qsTrId("settingsAccountSection")
                }
                SettingsGroup {
                    width: parent.width

                    SettingsNavigationTile {
                        objectName: "settingsProfileTile"
                        icon: "person_outline"
                        title: qsTrId("settingsProfileTitle")
                        subtitle: page.storedUser ? settings.profileLine(page.storedUser.firstName,
                                                                         page.storedUser.lastName,
                                                                         page.storedUser.email) : ""
                        value: qsTrId("settingsProfileAction")
                        onClicked: if (RootNavigator.router) RootNavigator.router.pushNamed("settingsProfile")
                    }
                    SettingsNavigationTile {
                        objectName: "settingsPasswordTile"
                        dividerAbove: true
                        icon: "lock_outline"
                        title: qsTrId("settingsPasswordTitle")
                        subtitle: qsTrId("settingsPasswordSubtitle")
                        value: qsTrId("settingsPasswordAction")
                        onClicked: if (RootNavigator.router) RootNavigator.router.pushNamed("settingsChangePassword")
                    }
                }
            }

            SettingsSectionHeader {
                width: parent.width
                title: qsTrId("settingsApplicationSection")
            }
            SettingsGroup {
                width: parent.width

                SettingsNavigationTile {
                    objectName: "settingsLanguageTile"
                    icon: "language"
                    title: qsTrId("settingsLanguageTitle")
                    subtitle: qsTrId("settingsLanguageSubtitle")
                    value: VkTexts.of(settings.languageLabel(settings.languageCode))
                    onClicked: languageSheet.open()
                }
                SettingsSwitchTile {
                    objectName: "settingsNotificationsTile"
                    dividerAbove: true
                    icon: "notifications_none"
                    title: qsTrId("settingsNotificationsTitle")
                    subtitle: qsTrId("settingsNotificationsSubtitle")
                    value: settings.notificationsEnabled
                    onToggled: checked => settings.setNotificationsEnabled(checked)
                }
                SettingsSwitchTile {
                    objectName: "settingsSoundsTile"
                    dividerAbove: true
                    icon: "volume_up"
                    title: qsTrId("settingsSoundsTitle")
                    subtitle: qsTrId("settingsSoundsSubtitle")
                    value: settings.soundsEnabled
                    onToggled: checked => settings.setSoundsEnabled(checked)
                }
                SettingsNavigationTile {
                    objectName: "settingsThemeTile"
                    dividerAbove: true
                    icon: "dark_mode"
                    title: qsTrId("settingsThemeTitle")
                    subtitle: qsTrId("settingsThemeSubtitle")
                    value: qsTrId(settings.themeModeLabel(settings.themeMode))
                    onClicked: themeSheet.open()
                }
                SettingsNavigationTile {
                    objectName: "settingsTourTile"
                    dividerAbove: true
                    icon: "help_outline"
                    title: qsTrId("settingsTourTitle")
                    subtitle: qsTrId("settingsTourSubtitle")
                    value: qsTrId("settingsTourAction")
                    onClicked: settings.replayTour()
                }
            }

            Item {
                width: parent.width
                height: 8
            }
            VkPrimaryButton {
                objectName: "settingsLogoutButton"
                width: parent.width
                label: qsTrId("settingsLogout")
                leadingIcon: "logout"
                backgroundColor: VkTheme.palette.errorContainer
                foregroundColor: VkTheme.palette.onErrorContainer
                onClicked: settings.logout()
            }

            Text {
                objectName: "settingsVersion"
                width: parent.width
                topPadding: 8
                horizontalAlignment: Text.AlignHCenter
                text: "Version 1.0.0"
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: VkTheme.palette.onSurfaceVariant
            }
        }
    }

    SettingsChoiceSheet {
        id: languageSheet
        objectName: "settingsLanguageSheet"
        current: settings.languageCode
        options: [
            { value: "de", label: VkTexts.of(settings.languageLabel("de")) },
            { value: "en", label: VkTexts.of(settings.languageLabel("en")) },
            { value: "fr", label: VkTexts.of(settings.languageLabel("fr")) }
        ]
        onChosen: value => settings.changeLocale(value)
    }

    SettingsChoiceSheet {
        id: themeSheet
        objectName: "settingsThemeSheet"
        current: settings.themeMode
        options: [
            { value: "light", label: qsTrId("settingsThemeLight") },
            { value: "dark", label: qsTrId("settingsThemeDark") },
            { value: "system", label: qsTrId("settingsThemeSystem") }
        ]
        onChosen: value => settings.setThemeMode(value)
    }
}
