#include "features/exams/presentation/module_pages/exams_result_loader.h"

#include "core/sync/offline_submit_deliveries.h"
#include "core/utils/run_detached.h"
#include "features/exams/services/exams_result_loaders.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

namespace {

template <typename Args> QVariant variantOf(const std::optional<Args> &args)
{
    return args ? QVariant::fromValue(*args) : QVariant();
}

// Whether the arguments are those of a save that waits in the offline queue.
bool pendingIn(const QVariant &args)
{
    if (args.metaType() == QMetaType::fromType<ReadingResultArgs>())
        return args.value<ReadingResultArgs>().pending;
    if (args.metaType() == QMetaType::fromType<SprachbausteineResultArgs>())
        return args.value<SprachbausteineResultArgs>().pending;
    return false;
}

} // namespace

ExamsResultLoader::ExamsResultLoader(QObject *parent)
    : QObject(parent)
{
}

ProviderContainer *ExamsResultLoader::container() const
{
    return m_container ? m_container : appContainer();
}

void ExamsResultLoader::load()
{
    if (m_started)
        return;
    m_started = true;
    runDetached(run(), QStringLiteral("exams result loader"));
}

QCoro::Task<void> ExamsResultLoader::run()
{
    ProviderContainer *owner = container();
    if (!owner) {
        finish({});
        co_return;
    }
    listenForDelivery(*owner);
    const QPointer<ExamsResultLoader> page(this);
    const QString teilId = m_teilId;
    const QString attemptId = m_attemptId;
    const QString module = m_module;
    QVariant args;
    // The page says only that the correction is unavailable; the reason goes to the log.
    try {
        if (module == QLatin1String("listening"))
            args = variantOf(co_await loadListeningResultArgs(*owner, teilId, attemptId));
        else if (module == QLatin1String("reading"))
            args = variantOf(co_await loadReadingResultArgs(*owner, teilId, attemptId));
        else if (module == QLatin1String("sprachbausteine"))
            args = variantOf(co_await loadSprachbausteineResultArgs(*owner, teilId, attemptId));
    } catch (const std::exception &error) {
        qInfo().noquote() << "Exams result loader:" << module << "attempt" << attemptId << "of Teil" << teilId
                          << "could not be rebuilt:" << error.what();
        args = {};
    } catch (...) {
        qInfo().noquote() << "Exams result loader:" << module << "attempt" << attemptId << "of Teil" << teilId
                          << "could not be rebuilt";
        args = {};
    }
    // Closed meanwhile: nothing to show.
    if (page)
        finish(std::move(args));
}

// Reading and gap-text saves wait in the offline queue under the attempt's id and the module's
// name, which the loader's module names match. Listened for from the start of the load, so that a
// delivery while the load reads the queued save is not missed.
void ExamsResultLoader::listenForDelivery(ProviderContainer &owner)
{
    if (m_module != QLatin1String("reading") && m_module != QLatin1String("sprachbausteine"))
        return;
    const auto deliveries = owner.read(offlineSubmitDeliveriesProvider);
    if (!deliveries)
        return;
    connect(deliveries.get(), &OfflineSubmitDeliveries::delivered, this, [this](const OfflineSubmitQueueItem &item) {
        if (item.module != m_module || item.attemptId != m_attemptId || m_attemptId.isEmpty())
            return;
        m_delivered = true;
        if (m_pending) {
            m_pending = false;
            Q_EMIT pendingChanged();
        }
    });
}

void ExamsResultLoader::finish(QVariant args)
{
    m_args = std::move(args);
    m_status = m_args.isValid() ? Status::Ready : Status::Unavailable;
    m_pending = !m_delivered && pendingIn(m_args);
    Q_EMIT statusChanged();
    if (m_pending)
        Q_EMIT pendingChanged();
}

} // namespace vesk
