#include "features/exams/presentation/module_pages/exams_result_loader.h"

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

void ExamsResultLoader::finish(QVariant args)
{
    m_args = std::move(args);
    m_status = m_args.isValid() ? Status::Ready : Status::Unavailable;
    Q_EMIT statusChanged();
}

} // namespace vesk
