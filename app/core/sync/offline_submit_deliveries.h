#pragma once

#include "core/providers/providers.h"
#include "core/sync/offline_submit_queue.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

#include <memory>

namespace vesk {

// The queued submissions a flush got to the server (accepted, or already held under their id),
// told once they have left the queue: a page still showing one, or a module awaiting its result,
// goes on as after a submission that went through at once. A refused item is not told.
class OfflineSubmitDeliveries : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Told on a later turn of the event loop, never from inside the flush.
    void report(const OfflineSubmitQueueItem &item);

Q_SIGNALS:
    void delivered(const vesk::OfflineSubmitQueueItem &item);
};

// The running app's deliveries (one per container); the queue flusher reports to it.
extern const Provider<std::shared_ptr<OfflineSubmitDeliveries>> offlineSubmitDeliveriesProvider;

// How a module keeps on the device a queued submission the server took, as it stores one that
// went through at once. The flush runs it while the item is still queued; an item delivered
// again after the program ended in between is kept again, which must change nothing.
using DeliveredSubmissionKeeper = std::function<void(const OfflineSubmitQueueItem &)>;
using DeliveredSubmissionKeepers = QHash<QString, DeliveredSubmissionKeeper>; // by module key

// The modules' keepers: the features register them and main puts them here; none by default.
extern const Provider<std::shared_ptr<const DeliveredSubmissionKeepers>> deliveredSubmissionKeepersProvider;

} // namespace vesk
