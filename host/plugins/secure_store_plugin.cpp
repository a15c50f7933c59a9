#include "plugins/secure_store_plugin.h"

#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"

#include <QCoroSignal>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace vesk::host {

namespace {

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

template <typename JobType> using JobPointer = std::unique_ptr<JobType, DeleteLater>;

template <typename JobType> JobPointer<JobType> makeJob(const QString &service, const QString &key)
{
    JobPointer<JobType> job(new JobType(service));
    job->setAutoDelete(false); // owned here: it is read after `finished`
    job->setKey(key);
    return job;
}

// Starts the job from the event loop, so that `finished` cannot be emitted before the
// coroutine waits for it.
QCoro::Task<void> run(QKeychain::Job *job)
{
    QTimer::singleShot(0, job, &QKeychain::Job::start);
    co_await qCoro(job, &QKeychain::Job::finished);
}

QString errorCode(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return QStringLiteral("NoError");
    case QKeychain::EntryNotFound:
        return QStringLiteral("EntryNotFound");
    case QKeychain::CouldNotDeleteEntry:
        return QStringLiteral("CouldNotDeleteEntry");
    case QKeychain::AccessDeniedByUser:
        return QStringLiteral("AccessDeniedByUser");
    case QKeychain::AccessDenied:
        return QStringLiteral("AccessDenied");
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("NoBackendAvailable");
    case QKeychain::NotImplemented:
        return QStringLiteral("NotImplemented");
    case QKeychain::OtherError:
        break;
    }
    return QStringLiteral("OtherError");
}

[[noreturn]] void fail(const QKeychain::Job &job)
{
    throw platform::SecureStoreError(errorCode(job.error()), job.errorString());
}

} // namespace

KeychainSecureStorePlugin::KeychainSecureStorePlugin(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainSecureStorePlugin::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await run(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail(*job);
    co_return job->textData();
}

QCoro::Task<void> KeychainSecureStorePlugin::write(QString key, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError)
        fail(*job);
}

QCoro::Task<void> KeychainSecureStorePlugin::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail(*job);
}

void registerSecureStorePlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::secureStore, std::make_shared<KeychainSecureStorePlugin>());
}

} // namespace vesk::host
