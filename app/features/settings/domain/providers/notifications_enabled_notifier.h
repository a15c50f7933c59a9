#pragma once

#include "core/providers/notifier.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace vesk {

class SettingsPreferencesRepository;

// The learner's notifications choice. It only records the choice: nothing sends reminders yet.
// On from creation until the stored flag has been read; after that only setEnabled changes it.
class NotificationsEnabledNotifier : public Notifier<bool> {
    Q_OBJECT
public:
    // Opens the store and makes a repository on it; asked at each use.
    using RepositoryAccess = std::function<std::shared_ptr<SettingsPreferencesRepository>()>;

    explicit NotificationsEnabledNotifier(RepositoryAccess repository);

    // Stores the flag first and shows it after, so the switch follows what is stored. When storing
    // fails the state keeps its value and the failure reaches the caller.
    [[nodiscard]] QCoro::Task<void> setEnabled(bool enabled);

private:
    QCoro::Task<void> loadStored();

    RepositoryAccess m_repository;
    bool m_setBeforeLoad = false;
};

} // namespace vesk
