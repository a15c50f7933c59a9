/*
 * Turns a lobby state into a readable line, and the step from one state to the next into the query
 * that opens the call. A caller hands over the old and the new state, and gets a query only on the
 * change that raises the navigation intent.
 */
#include "features/speaking_peer/presentation/speaking_peer_lobby_state.h"

#include "features/speaking_peer/utils/speaking_peer_rules.h"

#include <QStringList>

namespace vesk {

QString SpeakingPeerLobbyState::toString() const
{
    const auto shown = [](const std::optional<QString> &value) { return value ? *value : QStringLiteral("null"); };
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("SpeakingPeerLobbyState(isSearching: %1, errorMessageKey: %2, shouldNavigateToCall: %3, "
                          "matchedRoomId: %4, partnerDisplayName: %5, matchedIsHost: %6)")
        .arg(flag(isSearching), shown(errorMessageKey), flag(shouldNavigateToCall), shown(matchedRoomId),
            shown(partnerDisplayName), flag(matchedIsHost));
}

std::optional<QVariantMap> speakingPeerLobbyCallQuery(
    const std::optional<SpeakingPeerLobbyState> &previous, const SpeakingPeerLobbyState &next)
{
    // With no previous state, a flag that is already set counts as just raised.
    if (!next.shouldNavigateToCall || (previous && previous->shouldNavigateToCall))
        return std::nullopt;
    // The room must arrive in the same change as the flag: if it comes while the flag is already
    // up, the check above has turned it away.
    const QString roomId = next.matchedRoomId.value_or(QString());
    if (roomId.isEmpty())
        return std::nullopt;
    QVariantMap query = SpeakingPeerCallRouteQuery::build(
        next.matchedIsHost ? QStringLiteral("host") : QStringLiteral("guest"), roomId, roomId, next.partnerDisplayName);
    query.insert(QStringLiteral("fromLobby"), QStringLiteral("true"));
    return query;
}

} // namespace vesk
