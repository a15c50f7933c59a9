/*
 * Turns the waiting state into text and works out what the page should do when one state replaces
 * another. The reaction is computed from the two snapshots alone and changes neither; the caller
 * shows the notices and navigates.
 */
#include "features/speaking_peer/presentation/speaking_peer_host_waiting_state.h"

#include <QStringList>

namespace vesk {

namespace {

QString shownValue(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString shownValue(const std::optional<QString> &value)
{
    // An absent value reads null, while an empty string leaves nothing after the colon, so the two
    // can be told apart.
    return value ? *value : QStringLiteral("null");
}
QString shownValue(const std::optional<QDateTime> &value)
{
    return value ? value->toString(Qt::ISODateWithMs) : QStringLiteral("null");
}

} // namespace

QString SpeakingPeerHostWaitingState::toString() const
{
    QStringList parts;
    const auto add = [&parts](const char *name, const QString &value) {
        // Both arguments go into one arg call, so a value that itself contains %1 is not filled in
        // again.
        parts << QStringLiteral("%1: %2").arg(QLatin1String(name), value);
    };
    add("isCreating", shownValue(isCreating));
    add("sessionId", shownValue(sessionId));
    add("sessionCode", shownValue(sessionCode));
    add("inviteLink", shownValue(inviteLink));
    add("errorMessageKey", shownValue(errorMessageKey));
    add("successMessageKey", shownValue(successMessageKey));
    add("shouldNavigateToCall", shownValue(shouldNavigateToCall));
    add("joinedParticipantId", shownValue(joinedParticipantId));
    add("joinedParticipantDisplayNameKey", shownValue(joinedParticipantDisplayNameKey));
    add("joinedParticipantDisplayName", shownValue(joinedParticipantDisplayName));
    add("isRefreshingConnection", shownValue(isRefreshingConnection));
    add("expiresAt", shownValue(expiresAt));
    add("showExpiryWarning", shownValue(showExpiryWarning));
    add("shouldNavigateToEntry", shownValue(shouldNavigateToEntry));
    add("infoMessageKey", shownValue(infoMessageKey));
    add("showSivraPrompt", shownValue(showSivraPrompt));
    add("sivraPromptDismissed", shownValue(sivraPromptDismissed));
    return QStringLiteral("SpeakingPeerHostWaitingState(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

SpeakingPeerHostWaitingPageReaction speakingPeerHostWaitingPageReaction(
    const SpeakingPeerHostWaitingState &previous, const SpeakingPeerHostWaitingState &next)
{
    SpeakingPeerHostWaitingPageReaction reaction;
    // Compared with the previous key, so a notice is not repeated when some other field changes
    // while the key still stands.
    if (next.successMessageKey && next.successMessageKey != previous.successMessageKey) {
        reaction.successKey = next.successMessageKey;
        reaction.clearTransientMessages = true;
    }
    if (next.infoMessageKey && next.infoMessageKey != previous.infoMessageKey) {
        reaction.infoKey = next.infoMessageKey;
        reaction.clearTransientMessages = true;
    }
    // Going to the entry outranks a joined partner and the prompt, hence the early return; success
    // and info notices found above are kept.
    if (next.errorMessageKey && next.errorMessageKey != previous.errorMessageKey && next.shouldNavigateToEntry) {
        reaction.navigateToEntry = true;
        return reaction;
    }
    // Needs the session's id and code, which the call route is built from. A missing name becomes
    // an empty one, so the optional is still set and reports the join.
    if (next.shouldNavigateToCall && !previous.shouldNavigateToCall && next.sessionId && next.sessionCode)
        reaction.partnerJoinedName = next.joinedParticipantDisplayName.value_or(QString());
    // Reacts to the rise only: false to true asks for the prompt, true to true does not.
    if (next.showSivraPrompt && !previous.showSivraPrompt)
        reaction.showSivraPrompt = true;
    return reaction;
}

} // namespace vesk
