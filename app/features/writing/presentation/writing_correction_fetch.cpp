/*
 * Looks up a correction on the server and, when one is found, has the page's stored value read
 * again. fetchOnce drops empty, repeated and tour requests, then starts fetch as a detached
 * coroutine, which brackets the service call with the fetching flag. The coroutine can outlast its
 * object, so the object is checked again after the wait.
 */
#include "features/writing/presentation/writing_correction_fetch.h"

#include "core/utils/run_detached.h"
#include "features/writing/domain/product_tour_writing_fixtures.h"
#include "features/writing/domain/writing_providers.h"

#include <QPointer>

namespace vesk {

WritingCorrectionFetch::WritingCorrectionFetch(QObject *parent)
    : QObject(parent)
{
}

void WritingCorrectionFetch::fetchOnce(const QString &teilId, const QString &attemptId)
{
    // The line break keeps pairs apart: Teil "1" with attempt "12" and Teil "11" with attempt "2"
    // would both read "112" without it.
    const QString key = teilId + QLatin1Char('\n') + attemptId;
    if (attemptId.isEmpty() || m_asked.contains(key))
        return;
    // The tour's sample correction is served on the device; the server never holds it.
    if (ProductTourModuleFixtures::isWritingCorrectionKey(attemptId, teilId))
        return;
    // Recorded before the request starts, so a failed fetch is not repeated by this object either.
    m_asked.insert(key);
    runDetached(fetch(teilId, attemptId), QStringLiteral("writing correction fetch"));
}

QCoro::Task<> WritingCorrectionFetch::fetch(QString teilId, QString attemptId)
{
    QPointer<WritingCorrectionFetch> self(this);
    ProviderContainer *container = m_container ? m_container : appContainer();
    if (!container)
        co_return;
    setFetching(true);
    const std::shared_ptr<WritingService> service = container->read(writingServiceProvider);
    std::optional<WritingCorrectionResult> found;
    try {
        found = co_await service->fetchCorrectionResult(attemptId, teilId);
    } catch (const std::exception &error) {
        qWarning("writing correction page: the correction could not be fetched: %s", error.what());
    }
    if (!self)
        co_return;
    // Invalidated before the flag drops, so the old value is already discarded when
    // fetchingChanged reports the end.
    if (found)
        container->invalidate(writingCorrectionResultProvider(WritingCorrectionKey(attemptId, teilId)));
    setFetching(false);
}

void WritingCorrectionFetch::setFetching(bool fetching)
{
    if (m_fetching == fetching)
        return;
    m_fetching = fetching;
    Q_EMIT fetchingChanged();
}

} // namespace vesk
