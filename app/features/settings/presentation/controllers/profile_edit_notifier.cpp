/*
 * Keeps the profile form: it fills the form from the stored user, checks the edited names and
 * saves them through the service. A successful save invalidates the stored user, so that its
 * readers pick up the new names. Both coroutines can outlive the notifier, and test a guarded
 * pointer after their await before they touch its state.
 */
#include "features/settings/presentation/controllers/profile_edit_notifier.h"

#include "core/network/network_error_l10n.h"
#include "core/network/network_exceptions.h"
#include "core/providers/providers.h"
#include "features/auth/domain/auth_providers.h"
#include "features/settings/services/settings_profile_service.h"
#include "shared/widgets/vk_snack_bar.h"

namespace vesk {

namespace {

const char *const saveFailedId = QT_TRID_NOOP("settingsProfileSaveFailed");

std::optional<TextKey> nameError(const QString &name)
{
    // Trimming is for the check only: " A " counts as one character and is refused, " Al " passes
    // and goes to the service with its spaces.
    if (name.trimmed().size() >= 2)
        return std::nullopt;
    return TextKey(QStringLiteral(QT_TRID_NOOP("profileNameTooShort")));
}

QString shown(const std::optional<TextKey> &key)
{
    return key ? key->id : QStringLiteral("-");
}

} // namespace

QDebug operator<<(QDebug debug, const ProfileEditState &state)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "ProfileEditState(firstName: " << state.firstName << ", lastName: " << state.lastName
                    << ", email: " << state.email << ", isLoading: " << state.isLoading
                    << ", initialized: " << state.initialized << ", firstNameError: " << shown(state.firstNameError)
                    << ", lastNameError: " << shown(state.lastNameError)
                    << ", errorMessage: " << shown(state.errorMessage) << ')';
    return debug;
}

ProfileEditNotifier::ProfileEditNotifier(std::shared_ptr<SettingsProfileService> service, ProviderContainer &container)
    : Notifier<ProfileEditState>(ProfileEditState{})
    , m_service(std::move(service))
    , m_container(container)
{
}

QCoro::Task<bool> ProfileEditNotifier::loadInitial()
{
    const QPointer<ProfileEditNotifier> self(this);
    std::optional<UserModel> user;
    try {
        // Awaiting the provider's future covers both a user already read and a read still under
        // way.
        user = co_await m_container.future(userFromSecureStorageProvider);
    } catch (...) {
        // A store that cannot be read counts as no stored user.
    }
    if (!self || !user)
        co_return false;
    // Names edited but not saved are overwritten by the stored ones; isLoading and the messages
    // keep their values.
    ProfileEditState next = state();
    next.firstName = user->firstName;
    next.lastName = user->lastName;
    next.email = user->email;
    next.initialized = true;
    setState(next);
    co_return true;
}

void ProfileEditNotifier::updateFirstName(const QString &firstName)
{
    ProfileEditState next = state();
    next.firstName = firstName;
    // Only this field's message is cleared; the other name's message and the last save failure
    // stay.
    next.firstNameError.reset();
    setState(next);
}

void ProfileEditNotifier::updateLastName(const QString &lastName)
{
    ProfileEditState next = state();
    next.lastName = lastName;
    next.lastNameError.reset();
    setState(next);
}

QCoro::Task<bool> ProfileEditNotifier::submit(QPointer<QObject> page)
{
    ProfileEditState checked = state();
    // Both names are checked before returning, so both fields can show a message at once. A valid
    // name yields nullopt, which also removes an older message.
    checked.firstNameError = nameError(checked.firstName);
    checked.lastNameError = nameError(checked.lastName);
    setState(checked);
    if (checked.firstNameError || checked.lastNameError)
        co_return false;

    ProfileEditState loading = checked;
    loading.isLoading = true;
    loading.errorMessage.reset();
    setState(loading);

    const QPointer<ProfileEditNotifier> self(this);
    // The reference is copied into the coroutine's frame because m_container cannot be reached
    // once the notifier is destroyed, while the container itself outlives it.
    ProviderContainer &container = m_container;
    std::exception_ptr failure;
    try {
        (void)co_await m_service->updateProfile(loading.firstName, loading.lastName);
    } catch (...) {
        // Only stored here: the state and the snack bar are handled after the catch block, once it
        // is known what still exists.
        failure = std::current_exception();
    }
    if (!failure) {
        // The settings page shows the new name from the stored user, also when this page is gone.
        container.invalidate(userFromSecureStorageProvider);
        if (!self)
            co_return true;
        // Starts from the current state, so an edit made during the request is not overwritten by
        // the names that were sent.
        ProfileEditState saved = state();
        saved.isLoading = false;
        setState(saved);
        if (page)
            VkSnackBar::showSuccess(TextKey(QStringLiteral(QT_TRID_NOOP("profileSaved"))));
        co_return true;
    }
    if (!self)
        co_return false;

    // The typed names are kept for another attempt. With the page gone only isLoading is reset,
    // and no error text is left for the next visit.
    ProfileEditState failed = state();
    failed.isLoading = false;
    if (page) {
        TextKey text(QString::fromLatin1(saveFailedId));
        try {
            // Rethrown to tell an AuthException, which has its own texts, from other failures,
            // which keep the general one.
            std::rethrow_exception(failure);
        } catch (const AuthException &error) {
            text = authExceptionToL10n(error, text);
        } catch (...) {
        }
        failed.errorMessage = text;
        VkSnackBar::showError(text);
    }
    setState(failed);
    co_return false;
}

} // namespace vesk
