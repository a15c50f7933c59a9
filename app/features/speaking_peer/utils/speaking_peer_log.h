#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

namespace vesk {

// Diagnostics of the peer rooms, off below warnings unless enabled (QT_LOGGING_RULES
// "vesk.speaking_peer*.debug=true"). Nothing logged here names a host token, an access token or
// a socket's auth object.
Q_DECLARE_LOGGING_CATEGORY(lcSpeakingPeer)
Q_DECLARE_LOGGING_CATEGORY(lcSpeakingPeerSocket)
// What the peer pages' controllers met (a failed join, leave or status read): off unless enabled
// ("vesk.speaking_peer.pages.warning=true"), as their failures are shown or recovered from.
Q_DECLARE_LOGGING_CATEGORY(lcSpeakingPeerPages)

// A failure's text for a log: room ids and room codes (the invitation's secret, in request paths
// and messages) are replaced by "<room>" and "<code>".
[[nodiscard]] QString speakingPeerLogText(const std::exception &error);
[[nodiscard]] QString speakingPeerLogText(const QString &text);

} // namespace vesk
