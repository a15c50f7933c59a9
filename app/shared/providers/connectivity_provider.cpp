#include "shared/providers/connectivity_provider.h"

namespace vesk {

const StreamProvider<bool> isOnlineProvider{"isOnline", [](Ref &, StreamSink<bool>) {}};

const Provider<bool> isOfflineProvider{"isOffline", [](Ref &ref) {
                                           const AsyncValue<bool> online = ref.watch(isOnlineProvider);
                                           return !online.hasError() && online.value() == false;
                                       }};

} // namespace vesk
