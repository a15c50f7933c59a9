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

class ProviderContainer;
class SettingsProfileService;

// The profile form: the names being edited, the account's e-mail (read-only) and the messages.
struct ProfileEditState {
    QString firstName;
    QString lastName;
    QString email;
    bool isLoading = false;
    // The stored user has been loaded once; it stays so for the life of the app.
    bool initialized = false;
    std::optional<TextKey> firstNameError;
    std::optional<TextKey> lastNameError;
    // The text of the last failed save.
    std::optional<TextKey> errorMessage;

    bool operator==(const ProfileEditState &) const = default;
};

QDebug operator<<(QDebug debug, const ProfileEditState &state);

// Edits the learner's names. Lives as long as the app, so a later visit of the page shows the
// form at once; every visit loads the stored user again.
//
// `page` is the page that submitted: once it is gone, no message is shown, but the request still
// completes and the stored user is read again.
class ProfileEditNotifier : public Notifier<ProfileEditState> {
    Q_OBJECT
public:
    // `container` (the app's) must outlive the notifier: through it the notifier reads and
    // invalidates userFromSecureStorageProvider.
    ProfileEditNotifier(std::shared_ptr<SettingsProfileService> service, ProviderContainer &container);

    // Takes the stored user's names and e-mail; true when there was one. Without one nothing
    // changes.
    [[nodiscard]] QCoro::Task<bool> loadInitial();
    void updateFirstName(const QString &firstName);
    void updateLastName(const QString &lastName);
    // Checks both names (two characters at least, after trimming) and saves them; true once saved.
    [[nodiscard]] QCoro::Task<bool> submit(QPointer<QObject> page);

private:
    std::shared_ptr<SettingsProfileService> m_service;
    ProviderContainer &m_container;
};

} // namespace vesk
