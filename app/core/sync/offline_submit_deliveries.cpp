#include "core/sync/offline_submit_deliveries.h"

namespace vesk {

void OfflineSubmitDeliveries::report(const OfflineSubmitQueueItem &item)
{
    QMetaObject::invokeMethod(
        this, [this, item] { Q_EMIT delivered(item); }, Qt::QueuedConnection);
}

const Provider<std::shared_ptr<OfflineSubmitDeliveries>> offlineSubmitDeliveriesProvider{
    "offlineSubmitDeliveries", [](Ref &) { return std::make_shared<OfflineSubmitDeliveries>(); }, {}};

} // namespace vesk
