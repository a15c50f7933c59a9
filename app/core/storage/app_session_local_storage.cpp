#include "core/storage/app_session_local_storage.h"

#include "core/sync/offline_submit_queue.h"
#include "vesk/platform/preferences.h"

#include <QDebug>

#include <exception>
#include <stdexcept>

namespace vesk {

namespace {

void warnSkipped(const QString &step, const char *reason)
{
    qWarning().noquote() << "AppSessionLocalStorage: step" << step << "failed:" << reason;
}

} // namespace

AppSessionLocalStorage::AppSessionLocalStorage(
    std::vector<FeatureRegistry::WipeStep> steps, platform::PreferencesPlugin *preferences)
    : m_steps(std::move(steps))
    , m_preferences(preferences)
{
}

AppSessionLocalStorage AppSessionLocalStorage::forRunningApp()
{
    ProviderContainer *container = appContainer();
    if (!container) {
        qWarning("AppSessionLocalStorage: no app container, so no wipe steps: nothing is wiped");
        throw std::logic_error("the logout wipe needs the running app's container");
    }
    return AppSessionLocalStorage(container->read(featuresProvider)->wipeSteps());
}

QCoro::Task<void> AppSessionLocalStorage::clearRunningApp()
{
    AppSessionLocalStorage wipe = forRunningApp();
    co_await wipe.clearAll();
}

QCoro::Task<void> AppSessionLocalStorage::clearRunningAppKeepingUnsentWork(QString accountId)
{
    AppSessionLocalStorage wipe = forRunningApp();
    co_await wipe.clearKeepingUnsentWorkFor(std::move(accountId));
}

QCoro::Task<void> AppSessionLocalStorage::clearKeepingUnsentWorkFor(QString accountId)
{
    // Nothing is sent while the work is kept, so work of an account we cannot name waits too,
    // never reaching another account: the next sign-in decides.
    try {
        OfflineSubmitQueue(&m_preferences.get()).keepFor(accountId);
    } catch (const std::exception &error) {
        warnSkipped(QStringLiteral("keep unsent work"), error.what());
    }
    co_await clearAll(Scope::keepUnsentWork);
}

QCoro::Task<void> AppSessionLocalStorage::clearForSignIn(QString accountId)
{
    co_await clearForSignIn(std::move(accountId), StoredAccountReader());
}

QCoro::Task<void> AppSessionLocalStorage::clearForSignIn(QString accountId, StoredAccountReader storedAccount)
{
    bool adopted = false;
    try {
        QString storedOwner;
        {
            const OfflineSubmitQueue queue(&m_preferences.get());
            if (queue.namedOwner().isEmpty() && storedAccount && !queue.loadAll().isEmpty())
                storedOwner = co_await storedAccount();
        }
        // Decided and written without a pause, on what the queue holds now.
        adopted = OfflineSubmitQueue(&m_preferences.get()).adoptFor(accountId, storedOwner);
    } catch (const std::exception &error) {
        warnSkipped(QStringLiteral("adopt unsent work"), error.what());
    }
    co_await clearAll(adopted ? Scope::keepUnsentWork : Scope::everything);
    // What this session queues is this account's, whatever can be read when the session ends.
    try {
        OfflineSubmitQueue(&m_preferences.get()).queueFor(accountId);
    } catch (const std::exception &error) {
        warnSkipped(QStringLiteral("name the queue's account"), error.what());
    }
}

QStringList AppSessionLocalStorage::stepNames() const
{
    QStringList names;
    for (const auto &step : m_steps)
        names << step.name;
    return names;
}

QCoro::Task<void> AppSessionLocalStorage::clearAll(Scope scope)
{
    // Without a preferences store the whole wipe fails; every caller ignores that.
    platform::PreferencesPlugin &preferences = m_preferences.get();

    for (const auto &step : m_steps) {
        if (step.unsentWork && scope == Scope::keepUnsentWork)
            continue;
        // A failure is reported and swallowed so that the next step still runs.
        try {
            if (step.run)
                step.run(preferences);
            else
                co_await step.runAsync(preferences);
        } catch (const std::exception &error) {
            warnSkipped(step.name, error.what());
        } catch (...) {
            warnSkipped(step.name, "unknown error");
        }
    }
}

} // namespace vesk
