#pragma once

#include "core/providers/providers.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace vesk {

class OfflineSubmitQueue;

// The offline submit queue over the shared preferences store.
extern const Provider<std::shared_ptr<OfflineSubmitQueue>> offlineSubmitQueueProvider;

// Flushes the queue with the shared HTTP client. Flushes asked for while one runs join it.
extern const Provider<std::function<QCoro::Task<void>()>> offlineSubmitQueueFlusherProvider;

// Starts a flush at every "connected" status of the connectivity stream and whenever the
// online flag turns from false to true. Watched by the root for the life of the application.
extern const Provider<bool> offlineSubmitQueueReconnectBinderProvider;

// Whether attempts are synchronised with the account: the negation of the demo flag, so
// always true here.
extern const Provider<bool> accountRemoteSyncEnabledProvider;

} // namespace vesk
