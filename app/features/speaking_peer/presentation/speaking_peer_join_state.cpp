/*
 * Renders the join state as one line of text, with an absent optional written as null.
 */
#include "features/speaking_peer/presentation/speaking_peer_join_state.h"

namespace vesk {

QString SpeakingPeerJoinState::toString() const
{
    const auto shown = [](const std::optional<QString> &value) { return value ? *value : QStringLiteral("null"); };
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // One arg call fills all places in a single pass, so a "%2" typed in the room id stays text.
    return QStringLiteral("SpeakingPeerJoinState(roomId: %1, isJoining: %2, shouldNavigateToCall: %3, sessionId: %4, "
                          "errorMessageKey: %5)")
        .arg(roomId, flag(isJoining), flag(shouldNavigateToCall), shown(sessionId), shown(errorMessageKey));
}

} // namespace vesk
