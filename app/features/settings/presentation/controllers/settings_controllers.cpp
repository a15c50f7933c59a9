/*
 * Connects the QML settings pages to the app's notifiers. Each controller holds handles whose
 * callbacks re-emit a single change signal, so the bindings read the state again from the
 * notifier. Invokable methods either forward straight to the notifier or start a detached
 * coroutine, since QML does not wait for the result. Those coroutines hold guarded pointers to the
 * notifier and the controller, because leaving the page can destroy the controller while a request
 * is running.
 */
#include "features/settings/presentation/controllers/settings_controllers.h"

#include "core/router/root_navigator.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/presentation/controllers/auth_form_providers.h"
#include "features/auth/services/auth_session_navigation.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/settings/presentation/utils/settings_display_labels.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

namespace {

void goNamed(const QString &route)
{
    // Without a router the navigation is silently skipped.
    if (Router *router = rootNavigator().router())
        router->goNamed(route);
}

QString idOf(const std::optional<TextKey> &key)
{
    return key ? key->id : QString();
}

} // namespace

SettingsPageController::SettingsPageController(QObject *parent)
    : QObject(parent)
    , m_notifications(notificationsEnabledProvider, [this] { Q_EMIT settingsChanged(); })
    , m_sounds(soundsEnabledProvider, [this] { Q_EMIT settingsChanged(); })
    , m_theme(themeModeProvider, [this] { Q_EMIT settingsChanged(); })
    , m_locale(localeProvider, [this] { Q_EMIT settingsChanged(); })
{
}

void SettingsPageController::setNotificationsEnabled(bool enabled)
{
    runDetached(storeNotifications(enabled), QStringLiteral("storing the notifications setting"));
}

QCoro::Task<void> SettingsPageController::storeNotifications(bool enabled)
{
    // Both pointers are taken before the await: the notifier must exist to start, and the page may
    // be gone afterwards.
    const QPointer<SettingsPageController> page(this);
    const QPointer<NotificationsEnabledNotifier> notifier = m_notifications.notifier();
    if (!notifier)
        co_return;
    try {
        co_await notifier->setEnabled(enabled);
    } catch (const std::exception &error) {
        // The switch stays as it was.
        qWarning().noquote() << "Notifications setting not saved:" << error.what();
        // The notifier's state did not change, so its handle sends nothing. This signal makes the
        // binding read the old value again and puts a switch the learner has already moved back in
        // place.
        if (page)
            Q_EMIT page->settingsChanged();
        co_return;
    }
    // Reached only after the flag was stored; switching off shows no message.
    if (enabled && page)
        VkSnackBar::showInfo(TextKey(QStringLiteral(QT_TRID_NOOP("settingsNotificationsSoon"))));
}

void SettingsPageController::setSoundsEnabled(bool enabled)
{
    if (auto *notifier = m_sounds.notifier())
        notifier->setEnabled(enabled);
}

void SettingsPageController::setThemeMode(const QString &mode)
{
    // QML passes the mode as text, and themeModeFromText turns it into the value the notifier
    // takes.
    if (auto *notifier = m_theme.notifier())
        notifier->setThemeMode(themeModeFromText(mode));
}

void SettingsPageController::changeLocale(const QString &languageCode)
{
    if (auto *notifier = m_locale.notifier())
        notifier->changeLocale(languageCode);
}

void SettingsPageController::replayTour()
{
    ProviderContainer *container = appContainer();
    if (!container)
        return;
    try {
        // The replay starts only when the showcase is on screen; otherwise the app still goes to
        // the home page. An exception from either provider is logged and cancels the navigation
        // too.
        if (container->read(productTourShowcaseOnScreenProvider))
            container->notifier(productTourCoordinatorProvider).startReplay();
    } catch (const std::exception &error) {
        qWarning().noquote() << "The product tour could not start again:" << error.what();
        return;
    }
    goNamed(QStringLiteral("home"));
}

void SettingsPageController::logout()
{
    runDetached(signOut(), QStringLiteral("sign-out from the settings"));
}

QCoro::Task<void> SettingsPageController::signOut()
{
    ProviderContainer *container = appContainer();
    if (!container)
        co_return;
    // Sign-out goes through the login form's notifier, which belongs to the container and not to
    // this page.
    const QPointer<AuthNotifier> form = &container->notifier(loginStateProvider);
    co_await form->logout();
    // Nothing after the await uses this controller, so the app reaches the login page even if the
    // settings page was destroyed meanwhile.
    AuthSessionNavigation::goToLogin();
}

QString SettingsPageController::displayName(const QString &firstName, const QString &lastName)
{
    return settingsUserDisplayName(firstName, lastName);
}

QString SettingsPageController::initials(const QString &firstName, const QString &lastName)
{
    return settingsUserInitials(firstName, lastName);
}

QString SettingsPageController::profileLine(const QString &firstName, const QString &lastName, const QString &email)
{
    const QString name = settingsUserDisplayName(firstName, lastName);
    // With both names empty the label is expected to be empty, and the e-mail takes its place.
    return name.isEmpty() ? email : name;
}

QString SettingsPageController::themeModeLabel(const QString &mode)
{
    return themeModeDisplayLabel(themeModeFromText(mode));
}

TextKey SettingsPageController::languageLabel(const QString &languageCode)
{
    return localeDisplayLabel(languageCode);
}

ProfileEditController::ProfileEditController(QObject *parent)
    : QObject(parent)
    , m_form(profileEditStateProvider, [this] { Q_EMIT stateChanged(); })
{
}

QString ProfileEditController::firstNameError() const
{
    // QML receives the text id, not a translated text, and an empty string when there is no error.
    return idOf(m_form.state().firstNameError);
}

QString ProfileEditController::lastNameError() const
{
    return idOf(m_form.state().lastNameError);
}

void ProfileEditController::load()
{
    runDetached(runLoad(), QStringLiteral("reading the stored profile"));
}

QCoro::Task<void> ProfileEditController::runLoad()
{
    const QPointer<ProfileEditNotifier> notifier = m_form.notifier();
    if (!notifier)
        co_return;
    const QPointer<ProfileEditController> page(this);
    // False means no stored user or a notifier that has gone; the page is then not told to refill
    // its fields, and what they contain stays.
    const bool loaded = co_await notifier->loadInitial();
    if (loaded && page)
        Q_EMIT page->storedUserLoaded();
}

void ProfileEditController::updateFirstName(const QString &firstName)
{
    if (auto *notifier = m_form.notifier())
        notifier->updateFirstName(firstName);
}

void ProfileEditController::updateLastName(const QString &lastName)
{
    if (auto *notifier = m_form.notifier())
        notifier->updateLastName(lastName);
}

void ProfileEditController::save(const QString &firstName, const QString &lastName)
{
    runDetached(runSave(firstName, lastName), QStringLiteral("saving the profile"));
}

// The names are taken by value, so the coroutine's frame owns them and does not depend on the
// caller's strings.
QCoro::Task<void> ProfileEditController::runSave(QString firstName, QString lastName)
{
    const QPointer<ProfileEditNotifier> notifier = m_form.notifier();
    if (!notifier)
        co_return;
    // submit() reads the names from the form's state, so the fields have to be written there
    // first. This also clears the messages of the previous attempt.
    notifier->updateFirstName(firstName);
    notifier->updateLastName(lastName);
    // The controller serves as the page's identity: once it is destroyed this pointer is null, and
    // the notifier shows no message.
    const QPointer<QObject> page(this);
    const bool saved = co_await notifier->submit(page);
    // After a refused or failed save the page stays open, with the messages in its state.
    if (saved && page)
        goNamed(QStringLiteral("reglages"));
}

ChangePasswordController::ChangePasswordController(QObject *parent)
    : QObject(parent)
    , m_form(changePasswordStateProvider, [this] { Q_EMIT stateChanged(); })
{
}

void ChangePasswordController::submit(
    const QString &currentPassword, const QString &newPassword, const QString &confirmPassword)
{
    // The notifier does its own error reporting; the text given here only names the detached task.
    runDetached(run(currentPassword, newPassword, confirmPassword), QStringLiteral("changing the password"));
}

QCoro::Task<void> ChangePasswordController::run(QString currentPassword, QString newPassword, QString confirmPassword)
{
    const QPointer<ChangePasswordNotifier> notifier = m_form.notifier();
    if (!notifier)
        co_return;
    // The three fields reach the form's state only now, on submission, because submit() checks and
    // sends what the state holds.
    notifier->updateCurrentPassword(currentPassword);
    notifier->updateNewPassword(newPassword);
    notifier->updateConfirmPassword(confirmPassword);
    const QPointer<QObject> page(this);
    const bool changed = co_await notifier->submit(page);
    // A refusal or failure leaves the learner on the form, and a page already left must not pull
    // the app back to the settings.
    if (!changed || !page)
        co_return;
    // Makes the stored user be read again before the settings page shows it.
    if (ProviderContainer *container = appContainer())
        container->invalidate(userFromSecureStorageProvider);
    goNamed(QStringLiteral("reglages"));
}

} // namespace vesk
