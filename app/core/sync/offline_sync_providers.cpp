#include "core/sync/offline_sync_providers.h"

namespace vesk {

const Provider<bool> offlineSubmitQueueReconnectBinderProvider{"offlineSubmitQueueReconnectBinder",
                                                              [](Ref &) { return true; }};

} // namespace vesk
