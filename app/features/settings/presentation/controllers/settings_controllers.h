#pragma once

#include "core/localization/locale_provider.h"
#include "core/localization/text_key.h"
#include "core/providers/feedback_sound_provider.h"
#include "core/providers/providers.h"
#include "core/theme/theme_mode_provider.h"
#include "features/settings/domain/providers/settings_providers.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The settings page's handle on the device's settings: language, theme, sounds, notifications,
// the tour replay and the sign-out. The controller is the page's context: a result that comes
// after the page left shows nothing.
class SettingsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool notificationsEnabled READ notificationsEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool soundsEnabled READ soundsEnabled NOTIFY settingsChanged)
    // "system", "light" or "dark".
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY settingsChanged)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY settingsChanged)
public:
    explicit SettingsPageController(QObject *parent = nullptr);

    [[nodiscard]] bool notificationsEnabled() const { return m_notifications.state(); }
    [[nodiscard]] bool soundsEnabled() const { return m_sounds.state(); }
    [[nodiscard]] QString themeMode() const { return themeModeText(m_theme.state()); }
    [[nodiscard]] QString languageCode() const { return m_locale.state(); }

    // Stored first, shown after; switching on says that notifications come later.
    Q_INVOKABLE void setNotificationsEnabled(bool enabled);
    Q_INVOKABLE void setSoundsEnabled(bool enabled);
    Q_INVOKABLE void setThemeMode(const QString &mode);
    // Applied at once and stored, also when it is the language already shown.
    Q_INVOKABLE void changeLocale(const QString &languageCode);
    // The tour from its start, on the home page.
    Q_INVOKABLE void replayTour();
    // Signs out (never fails), then leaves for "/".
    Q_INVOKABLE void logout();

    Q_INVOKABLE static QString displayName(const QString &firstName, const QString &lastName);
    Q_INVOKABLE static QString initials(const QString &firstName, const QString &lastName);
    // The profile tile's subtitle: the name, else the e-mail.
    Q_INVOKABLE static QString profileLine(const QString &firstName, const QString &lastName, const QString &email);
    // Text id of a theme mode's name ("system", "light", "dark").
    Q_INVOKABLE static QString themeModeLabel(const QString &mode);
    Q_INVOKABLE static vesk::TextKey languageLabel(const QString &languageCode);

Q_SIGNALS:
    void settingsChanged();

private:
    QCoro::Task<void> storeNotifications(bool enabled);
    QCoro::Task<void> signOut();

    NotifierHandle<NotificationsEnabledNotifier> m_notifications;
    NotifierHandle<SoundsEnabledNotifier> m_sounds;
    NotifierHandle<ThemeModeNotifier> m_theme;
    NotifierHandle<LocaleNotifier> m_locale;
};

// The profile page's handle on its form. `storedUserLoaded` tells the page to fill its fields
// from the state: once per visit, as soon as the stored user has been read.
class ProfileEditController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString firstName READ firstName NOTIFY stateChanged)
    Q_PROPERTY(QString lastName READ lastName NOTIFY stateChanged)
    Q_PROPERTY(QString email READ email NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool initialized READ initialized NOTIFY stateChanged)
    // Text ids of the messages under the fields; "" for none.
    Q_PROPERTY(QString firstNameError READ firstNameError NOTIFY stateChanged)
    Q_PROPERTY(QString lastNameError READ lastNameError NOTIFY stateChanged)
public:
    explicit ProfileEditController(QObject *parent = nullptr);

    [[nodiscard]] QString firstName() const { return m_form.state().firstName; }
    [[nodiscard]] QString lastName() const { return m_form.state().lastName; }
    [[nodiscard]] QString email() const { return m_form.state().email; }
    [[nodiscard]] bool isLoading() const { return m_form.state().isLoading; }
    [[nodiscard]] bool initialized() const { return m_form.state().initialized; }
    [[nodiscard]] QString firstNameError() const;
    [[nodiscard]] QString lastNameError() const;

    // Reads the stored user again; the page calls it at each visit.
    Q_INVOKABLE void load();
    Q_INVOKABLE void updateFirstName(const QString &firstName);
    Q_INVOKABLE void updateLastName(const QString &lastName);
    // The fields as typed; after a save the app goes back to the settings page.
    Q_INVOKABLE void save(const QString &firstName, const QString &lastName);

Q_SIGNALS:
    void stateChanged();
    void storedUserLoaded();

private:
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runSave(QString firstName, QString lastName);

    NotifierHandle<ProfileEditNotifier> m_form;
};

// The change-password page's handle on its form.
class ChangePasswordController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
public:
    explicit ChangePasswordController(QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_form.state().isLoading; }

    // The three fields exactly as typed; after a change the app goes back to the settings page.
    Q_INVOKABLE void submit(const QString &currentPassword, const QString &newPassword, const QString &confirmPassword);

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<void> run(QString currentPassword, QString newPassword, QString confirmPassword);

    NotifierHandle<ChangePasswordNotifier> m_form;
};

} // namespace vesk
