#include "features/speaking_peer/domain/speaking_peer_providers.h"

namespace vesk {

const Provider<bool> speakingPeerDeepLinkBinderProvider{"speakingPeerDeepLinkBinder", [](Ref &) { return true; }};

} // namespace vesk
