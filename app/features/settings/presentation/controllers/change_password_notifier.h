#pragma once

#include "core/localization/text_key.h"
#include "core/providers/notifier.h"

#include <QCoroTask>
#include <QDebug>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

class SettingsChangePasswordService;

// The change-password form: the three passwords as typed, never trimmed.
struct ChangePasswordState {
    QString currentPassword;
    QString newPassword;
    QString confirmPassword;
    bool isLoading = false;
    // The text of the last refusal or failure.
    std::optional<TextKey> errorMessage;

    bool operator==(const ChangePasswordState &) const = default;
};

// The passwords are written as their lengths only: a debug line must never carry a secret.
QDebug operator<<(QDebug debug, const ChangePasswordState &state);

// Changes the account's password. Lives as long as the app; a success empties the state, so no
// password stays in memory after a change.
//
// `page` is the page that submitted: once it is gone, no message is shown, but the request still
// completes.
class ChangePasswordNotifier : public Notifier<ChangePasswordState> {
    Q_OBJECT
public:
    explicit ChangePasswordNotifier(std::shared_ptr<SettingsChangePasswordService> service);

    void updateCurrentPassword(const QString &password);
    void updateNewPassword(const QString &password);
    void updateConfirmPassword(const QString &password);
    // Refuses an empty current password, a new one under 8 characters, a confirmation that
    // differs and a new password equal to the current one, without a request; then sends both
    // passwords exactly as typed. True once the password was changed.
    [[nodiscard]] QCoro::Task<bool> submit(QPointer<QObject> page);

private:
    [[nodiscard]] std::optional<TextKey> refusal() const;

    std::shared_ptr<SettingsChangePasswordService> m_service;
};

} // namespace vesk
