#include "single_instance.h"

#include "plugins/app_links_plugin.h"
#include "plugins/preferences_plugin.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace vesk::host {

using namespace std::chrono_literals;

SingleInstance::Address SingleInstance::defaultAddress()
{
    // Beside the data it guards: launches without a runtime folder, or from a home shared between
    // machines, still meet the same lock.
    const QString folder = QFileInfo(SqlitePreferencesPlugin::defaultDatabasePath()).absolutePath();
    SqlitePreferencesPlugin::makeOwnersFolder(folder);
    return {
        .lockFile = QDir(folder).filePath(QStringLiteral("kolvani.lock")),
        .serverName = defaultLinkServerName(),
    };
}

SingleInstance::SingleInstance(Address address)
    : m_address(std::move(address))
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim(const QStringList &arguments, std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    auto lock = std::make_unique<QLockFile>(m_address.lockFile);
    // Held for the whole run: only a dead holder makes it stale, never its age.
    lock->setStaleLockTime(0);
    while (true) {
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            return Role::primary;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            // Without a lock nothing can guard the preferences; starting still beats refusing to.
            qWarning().noquote() << "Kolvani cannot tell whether it already runs:" << m_address.lockFile
                                 << "cannot be created.";
            return Role::primary;
        }
        const auto remaining = std::chrono::milliseconds(deadline.remainingTime());
        if (handOverLaunch(
                arguments, m_address.serverName, std::clamp<std::chrono::milliseconds>(remaining, 100ms, 2s)))
            return Role::handedOver;
        if (deadline.hasExpired())
            return Role::unanswered;
        QThread::msleep(50);
    }
}

} // namespace vesk::host
