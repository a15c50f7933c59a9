#include "features/speaking_peer/utils/speaking_peer_log.h"

namespace vesk {

Q_LOGGING_CATEGORY(lcSpeakingPeer, "vesk.speaking_peer", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSpeakingPeerSocket, "vesk.speaking_peer.socket", QtWarningMsg)

} // namespace vesk
