#pragma once

#include "core/providers/providers.h"
#include "core/realtime/reconnection_backoff.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace vesk {

class OfflineSubmitQueue;

// The offline submit queue over the shared preferences store.
extern const Provider<std::shared_ptr<OfflineSubmitQueue>> offlineSubmitQueueProvider;

// Flushes the queue with the shared HTTP client. Flushes asked for while one runs join it. What
// the server took is kept by its module's keeper (deliveredSubmissionKeepersProvider) and then
// told to offlineSubmitDeliveriesProvider.
extern const Provider<std::function<QCoro::Task<void>()>> offlineSubmitQueueFlusherProvider;

// Starts a flush at every "connected" status of the connectivity stream, whenever the online flag
// turns from false to true and when a learner signs in. A flush that leaves answers queued while
// the device is online is tried again on the backoff of offlineSubmitQueueRetryPolicyProvider,
// not only at the next reconnection; so is an answer queued while online when no retry is due
// yet (its own submission failed, say with a 503). Watched by the root for the life of the
// application.
extern const Provider<bool> offlineSubmitQueueReconnectBinderProvider;

// The waits between the flushes that follow a failed one while online: from 5 s, doubling up to
// 5 min, each moved at random by up to half of itself.
extern const Provider<realtime::ReconnectionPolicy> offlineSubmitQueueRetryPolicyProvider;

// The words for an answer that waits in the queue, as a text key. While the device is online the
// queue sends it again within seconds ("submissionSavedOnDeviceSendingSoon": the server refused it
// for now, or the connection dropped under it); otherwise it goes out once the connection is back
// ("submissionSavedOnDevice").
extern const Provider<QString> queuedSubmissionNoticeProvider;

// The attempt histories that list queued answers as pending: dropped, and so read again, when a
// flush delivers a queued answer.
extern const ProviderTag attemptHistoriesScope;

// Whether attempts are synchronised with the account: the negation of the demo flag, so
// always true here.
extern const Provider<bool> accountRemoteSyncEnabledProvider;

} // namespace vesk
