#pragma once

#include "core/providers/providers.h"

namespace vesk {

// Stand-in until offline sync is built: flushes the offline submit queue when the connection returns.
extern const Provider<bool> offlineSubmitQueueReconnectBinderProvider;

} // namespace vesk
