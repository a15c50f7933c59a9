#include "core/sync/offline_submit_deliveries.h"

namespace vesk {

void OfflineSubmitDeliveries::report(const OfflineSubmitQueueItem &item)
{
    QMetaObject::invokeMethod(
        this, [this, item] { Q_EMIT delivered(item); }, Qt::QueuedConnection);
}

const Provider<std::shared_ptr<OfflineSubmitDeliveries>> offlineSubmitDeliveriesProvider{
    "offlineSubmitDeliveries", [](Ref &) { return std::make_shared<OfflineSubmitDeliveries>(); }, {}};

const Provider<std::shared_ptr<const DeliveredSubmissionKeepers>> deliveredSubmissionKeepersProvider{
    "deliveredSubmissionKeepers", [](Ref &) { return std::make_shared<const DeliveredSubmissionKeepers>(); }, {}};

} // namespace vesk
