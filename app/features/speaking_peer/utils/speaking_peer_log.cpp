/*
 * Defines the feature's logging categories and replaces room ids and room codes in texts meant for
 * them.
 */
#include "features/speaking_peer/utils/speaking_peer_log.h"

#include <QRegularExpression>

namespace vesk {

Q_LOGGING_CATEGORY(lcSpeakingPeer, "vesk.speaking_peer", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSpeakingPeerSocket, "vesk.speaking_peer.socket", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSpeakingPeerPages, "vesk.speaking_peer.pages", QtCriticalMsg)

QString speakingPeerLogText(const QString &text)
{
    static const QRegularExpression roomId(
        QStringLiteral("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}"));
    // The group keeps the path prefix, and the match stops at a slash, query, fragment, blank or
    // quote: in "/rooms/code/AB12CD?x=1" only "AB12CD" is replaced.
    static const QRegularExpression roomCode(QStringLiteral("(/rooms/code/)[^/?#\\s\"']+"));
    QString scrubbed = text;
    scrubbed.replace(roomId, QStringLiteral("<room>"));
    scrubbed.replace(roomCode, QStringLiteral("\\1<code>"));
    return scrubbed;
}

QString speakingPeerLogText(const std::exception &error)
{
    return speakingPeerLogText(QString::fromUtf8(error.what()));
}

} // namespace vesk
