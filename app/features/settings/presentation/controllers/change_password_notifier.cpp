/*
 * Keeps the change-password form and runs its submission: local checks first, then one service
 * call, then either an emptied form or an error text. Each step copies the current state, edits
 * the copy and publishes it with setState. After the await the notifier and the page may each be
 * gone, so they are checked separately.
 */
#include "features/settings/presentation/controllers/change_password_notifier.h"

#include "core/network/network_error_l10n.h"
#include "core/network/network_exceptions.h"
#include "features/settings/services/settings_change_password_service.h"
#include "shared/widgets/vk_snack_bar.h"

namespace vesk {

namespace {

// QT_TRID_NOOP only marks the id for translation extraction; the constant holds the id itself, not
// a translated text.
const char *const changeFailedId = QT_TRID_NOOP("settingsPasswordChangeFailed");

TextKey key(const char *textId)
{
    return TextKey(QString::fromLatin1(textId));
}

} // namespace

QDebug operator<<(QDebug debug, const ChangePasswordState &state)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "ChangePasswordState(currentPassword: <" << state.currentPassword.size()
                    << " characters>, newPassword: <" << state.newPassword.size() << " characters>, confirmPassword: <"
                    << state.confirmPassword.size() << " characters>, isLoading: " << state.isLoading
                    << ", errorMessage: " << (state.errorMessage ? state.errorMessage->id : QStringLiteral("-")) << ')';
    return debug;
}

ChangePasswordNotifier::ChangePasswordNotifier(std::shared_ptr<SettingsChangePasswordService> service)
    : Notifier<ChangePasswordState>(ChangePasswordState{})
    , m_service(std::move(service))
{
}

void ChangePasswordNotifier::updateCurrentPassword(const QString &password)
{
    ChangePasswordState next = state();
    next.currentPassword = password;
    // Typing in a field clears the last message, which may no longer apply to the new input.
    next.errorMessage.reset();
    setState(next);
}

void ChangePasswordNotifier::updateNewPassword(const QString &password)
{
    ChangePasswordState next = state();
    next.newPassword = password;
    next.errorMessage.reset();
    setState(next);
}

void ChangePasswordNotifier::updateConfirmPassword(const QString &password)
{
    ChangePasswordState next = state();
    next.confirmPassword = password;
    next.errorMessage.reset();
    setState(next);
}

std::optional<TextKey> ChangePasswordNotifier::refusal() const
{
    // The order decides which message is shown when several rules fail: an empty current password
    // with a new one of "abc" reports only the missing current password.
    const ChangePasswordState &form = state();
    if (form.currentPassword.isEmpty())
        return key(QT_TRID_NOOP("validationPasswordRequired"));
    // The size counts UTF-16 code units, so a character outside the basic plane counts as two.
    if (form.newPassword.size() < 8)
        return key(QT_TRID_NOOP("validationPasswordMinEight"));
    if (form.newPassword != form.confirmPassword)
        return key(QT_TRID_NOOP("validationPasswordsDoNotMatch"));
    if (form.newPassword == form.currentPassword)
        return key(QT_TRID_NOOP("authSamePassword"));
    return std::nullopt;
}

QCoro::Task<bool> ChangePasswordNotifier::submit(QPointer<QObject> page)
{
    if (const auto refused = refusal()) {
        // The typed passwords stay in the state, so the learner can correct one field.
        ChangePasswordState next = state();
        next.errorMessage = refused;
        setState(next);
        VkSnackBar::showError(*refused);
        co_return false;
    }

    ChangePasswordState loading = state();
    loading.isLoading = true;
    loading.errorMessage.reset();
    setState(loading);

    const QPointer<ChangePasswordNotifier> self(this);
    std::exception_ptr failure;
    try {
        (void)co_await m_service->changePassword(loading.currentPassword, loading.newPassword);
    } catch (...) {
        // The exception is kept and handled below, because co_await is not allowed inside a catch
        // block and the checks that follow apply to both outcomes.
        failure = std::current_exception();
    }
    // No member may be touched from here when the notifier is gone; the result still tells whether
    // the password was changed.
    if (!self)
        co_return !failure;
    if (!failure) {
        // A fresh state also sets isLoading back to false.
        setState(ChangePasswordState{});
        if (page)
            VkSnackBar::showSuccess(key(QT_TRID_NOOP("changePasswordSuccess")));
        co_return true;
    }

    // Taken from the current state rather than from `loading`, so text typed during the request is
    // kept.
    ChangePasswordState failed = state();
    failed.isLoading = false;
    if (page) {
        TextKey text = key(changeFailedId);
        try {
            // Rethrowing selects the text by exception type: an AuthException is translated with
            // the general text as fallback, and anything else keeps the general text.
            std::rethrow_exception(failure);
        } catch (const AuthException &error) {
            text = authExceptionToL10n(error, text);
        } catch (...) {
        }
        failed.errorMessage = text;
        VkSnackBar::showError(text);
    }
    // Published even when the page is gone, otherwise the form would still be loading at the next
    // visit.
    setState(failed);
    co_return false;
}

} // namespace vesk
