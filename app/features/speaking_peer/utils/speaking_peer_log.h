#pragma once

#include <QLoggingCategory>

namespace vesk {

// Diagnostics of the peer rooms, off below warnings unless enabled (QT_LOGGING_RULES
// "vesk.speaking_peer*.debug=true"). Nothing logged here names a host token, an access token or
// a socket's auth object.
Q_DECLARE_LOGGING_CATEGORY(lcSpeakingPeer)
Q_DECLARE_LOGGING_CATEGORY(lcSpeakingPeerSocket)

} // namespace vesk
