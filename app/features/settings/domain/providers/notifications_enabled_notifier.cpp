/*
 * Holds the notifications switch's state, starting from true while a detached read of the store
 * runs. A choice made by the learner during that read takes precedence over the value it brings
 * back.
 */
#include "features/settings/domain/providers/notifications_enabled_notifier.h"

#include "core/utils/run_detached.h"
#include "features/settings/domain/repositories/settings_preferences_repository.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

NotificationsEnabledNotifier::NotificationsEnabledNotifier(RepositoryAccess repository)
    : Notifier<bool>(true)
    , m_repository(std::move(repository))
{
    runDetached(loadStored(), QStringLiteral("reading the notifications setting"));
}

QCoro::Task<void> NotificationsEnabledNotifier::loadStored()
{
    const QPointer<NotificationsEnabledNotifier> self(this);
    bool stored = true;
    try {
        const auto repository = m_repository();
        stored = co_await repository->areNotificationsEnabled();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Notifications setting not read:" << error.what();
        co_return;
    }
    // A setEnabled that finished during the read is newer than `stored`, so the read value is
    // dropped.
    if (self && !self->m_setBeforeLoad)
        self->setState(stored);
}

QCoro::Task<void> NotificationsEnabledNotifier::setEnabled(bool enabled)
{
    const QPointer<NotificationsEnabledNotifier> self(this);
    const auto repository = m_repository();
    co_await repository->setNotificationsEnabled(enabled);
    // The flag is stored by now; only the in-memory state is skipped when the notifier is gone.
    if (!self)
        co_return;
    m_setBeforeLoad = true;
    setState(enabled);
}

} // namespace vesk
