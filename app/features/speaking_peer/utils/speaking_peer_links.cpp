/*
 * Checks and normalises room ids and codes, builds invitation links and reads them back. An
 * incoming link passes isJoinUri first, then parseRoomIdFromUri takes the id from its query, and
 * toJoinLocation turns that into a route inside the app. Both directions share joinPath and the
 * normal form of the id, so a link built from a valid id parses back to the same id.
 */
#include "features/speaking_peer/utils/speaking_peer_links.h"

#include "config/env/environment.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace vesk {

QString SpeakingPeerRoomId::normalize(const QString &id)
{
    return id.trimmed().toLower();
}

bool SpeakingPeerRoomId::isValid(const QString &id)
{
    // Trimming before the match also removes a final line break, which `$` alone would let
    // through.
    static const QRegularExpression uuidPattern(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
        QRegularExpression::CaseInsensitiveOption);
    return uuidPattern.match(id.trimmed()).hasMatch();
}

QString SpeakingPeerRoomCode::normalize(const QString &code)
{
    return code.trimmed().toUpper();
}

bool SpeakingPeerRoomCode::isValid(const QString &code)
{
    static const QRegularExpression codePattern(QStringLiteral("^[0-9A-Za-z]{6}$"));
    return codePattern.match(code.trimmed()).hasMatch();
}

QString SpeakingPeerInviteLink::build(const QString &roomId)
{
    return build(roomId, Environment::webAppUrl());
}

QString SpeakingPeerInviteLink::build(const QString &roomId, const QString &webAppUrl)
{
    // A base ending in "//" loses both slashes, since joinPath brings its own leading one.
    QString base = webAppUrl;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + SpeakingPeerDeepLinkHandler::joinPath + QStringLiteral("?roomId=")
        + SpeakingPeerRoomId::normalize(roomId);
}

std::optional<QString> SpeakingPeerInviteLink::parseRoomIdFromUri(const QUrl &link)
{
    const QUrlQuery query(link);
    const QString roomId = query.queryItemValue(QStringLiteral("roomId"), QUrl::FullyDecoded).trimmed();
    // "code" is read only when "roomId" is missing or blank; a malformed "roomId" is not rescued
    // by it. Either value must be a UUID, so a six-character room code gives nothing here.
    const QString candidate
        = roomId.isEmpty() ? query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded).trimmed() : roomId;
    if (candidate.isEmpty() || !SpeakingPeerRoomId::isValid(candidate))
        return std::nullopt;
    return SpeakingPeerRoomId::normalize(candidate);
}

QString SpeakingPeerInviteLink::roomIdOrText(const QString &entered)
{
    // A bare room id or code has no join path, so only a link gives an id here.
    const std::optional<QString> linked = SpeakingPeerDeepLinkHandler::parseRoomId(QUrl(entered.trimmed()));
    return linked ? *linked : entered;
}

bool SpeakingPeerDeepLinkHandler::isJoinUri(const QUrl &link)
{
    const QString path = link.path();
    const bool appScheme = link.scheme() == QLatin1String("vesk") && link.host() == QLatin1String("speaking-peer")
        && (path == QLatin1String("/join") || path == QLatin1String("/join/"));
    // In the app's own scheme "speaking-peer" is the host, which leaves just "/join" as the path.
    // The suffix test ignores scheme and host, so a path such as "/de/speaking-peer/join" passes,
    // but not with a slash at its end.
    return appScheme || path.endsWith(joinPath);
}

std::optional<QString> SpeakingPeerDeepLinkHandler::parseRoomId(const QUrl &link)
{
    return isJoinUri(link) ? SpeakingPeerInviteLink::parseRoomIdFromUri(link) : std::nullopt;
}

std::optional<QString> SpeakingPeerDeepLinkHandler::toJoinLocation(const QUrl &link)
{
    const auto roomId = parseRoomId(link);
    if (!roomId)
        return std::nullopt;
    return joinPath + QStringLiteral("?roomId=") + *roomId;
}

} // namespace vesk
