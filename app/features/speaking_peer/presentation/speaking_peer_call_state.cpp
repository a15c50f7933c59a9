/*
 * Turns a call state into text and a hash, and compares two successive states to tell the page how
 * to react. The text comes from one set of formatter overloads picked by field type, and the hash
 * is taken from that text. The comparison looks only at what changed between the two states, so it
 * keeps nothing itself and must be given each pair of neighbouring states in order. Keys for info
 * notices pass through a fixed list of known keys before they reach a reaction.
 */
#include "features/speaking_peer/presentation/speaking_peer_call_state.h"

#include <QHash>
#include <QStringList>

namespace vesk {

namespace {

// The overload is picked by the field's type. A bare string literal would land here, since a
// pointer turns into bool before it turns into QString, so text has to be passed as a QString.
QString shown(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString shown(int value)
{
    return QString::number(value);
}
QString shown(const QString &value)
{
    return value;
}
// A missing text prints as null and an empty one as nothing after the colon, so the two stay apart
// in the text form.
QString shown(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("null");
}
QString shown(const std::optional<QDateTime> &value)
{
    return value ? value->toString(Qt::ISODateWithMs) : QStringLiteral("null");
}
QString shown(const std::optional<SpeakingPeerTopic> &value)
{
    if (!value)
        return QStringLiteral("null");
    // The four values go in with one arg call, so a "%1" inside a title or description stays as it
    // is. Chained calls would replace it with the next value.
    return QStringLiteral("SpeakingPeerTopic(id: %1, title: %2, description: %3, talkingPoints: [%4])")
        .arg(value->id, value->title, value->description, value->talkingPoints.join(QStringLiteral(", ")));
}

} // namespace

QString SpeakingPeerCallState::toString() const
{
    QStringList parts;
    // Each call appends one "name: value" part, so the order of the calls below is the order in
    // the text. A new field of the struct needs its own line here to show up in the text and count
    // in the hash.
    const auto add = [&parts](const char *name, const QString &value) {
        parts << QStringLiteral("%1: %2").arg(QLatin1String(name), value);
    };
    add("isVideoEnabled", shown(isVideoEnabled));
    add("isMicEnabled", shown(isMicEnabled));
    add("isSpeakerOn", shown(isSpeakerOn));
    add("useFrontCamera", shown(useFrontCamera));
    add("isLoadingIdentity", shown(isLoadingIdentity));
    add("localDisplayName", shown(localDisplayName));
    add("localInitials", shown(localInitials));
    add("partnerDisplayNameKey", shown(partnerDisplayNameKey));
    add("sessionCode", shown(sessionCode));
    add("sessionId", shown(sessionId));
    add("shouldNavigateToEntry", shown(shouldNavigateToEntry));
    add("feedbackMessageKey", shown(feedbackMessageKey));
    add("isLoadingMedia", shown(isLoadingMedia));
    add("isLocalStreamReady", shown(isLocalStreamReady));
    add("isRemoteStreamReady", shown(isRemoteStreamReady));
    add("remoteMediaRevision", shown(remoteMediaRevision));
    add("remoteVideoTrackCount", shown(remoteVideoTrackCount));
    add("remoteAudioTrackCount", shown(remoteAudioTrackCount));
    add("isRemoteVideoEnabled", shown(isRemoteVideoEnabled));
    add("isRemoteMicEnabled", shown(isRemoteMicEnabled));
    add("isWaitingForHostReconnect", shown(isWaitingForHostReconnect));
    add("isWaitingForGuestReconnect", shown(isWaitingForGuestReconnect));
    add("expiresAt", shown(expiresAt));
    add("showExpiryWarning", shown(showExpiryWarning));
    add("infoMessageKey", shown(infoMessageKey));
    add("topic", shown(topic));
    add("isMicrophoneUnavailable", shown(isMicrophoneUnavailable));
    add("isCameraUnavailable", shown(isCameraUnavailable));
    add("hasMediaFailed", shown(hasMediaFailed));
    add("partnerDisplayName", shown(partnerDisplayName));
    return QStringLiteral("SpeakingPeerCallState(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Each call builds the whole text first, so hashing costs as much as toString, including the
// topic's talking points.
size_t qHash(const SpeakingPeerCallState &state, size_t seed)
{
    // The text form names every field, and the type: equal states give equal hashes.
    return qHash(state.toString(), seed);
}

// Works on edges, not on levels: each test asks for a flag or key that differs between the two
// states. Two equal states therefore give an empty list, and a flag that simply stays set gives no
// second reaction.
QList<SpeakingPeerCallPageReaction> speakingPeerCallPageReactions(
    const SpeakingPeerCallState &previous, const SpeakingPeerCallState &next)
{
    QList<SpeakingPeerCallPageReaction> reactions;
    const auto success = [](const char *key) {
        SpeakingPeerCallPageReaction reaction;
        reaction.successKey = QString::fromLatin1(key);
        return reaction;
    };
    // The clear is asked for even when the key has no text to show. The reaction then has an empty
    // infoKey but still clears the intent and, for an ending, still leads away.
    const auto notice = [](const std::optional<QString> &key, bool navigate) {
        SpeakingPeerCallPageReaction reaction;
        reaction.infoKey = speakingPeerCallMessageTextId(key);
        reaction.clearIntent = true;
        reaction.navigateToEntry = navigate;
        return reaction;
    };
    // A wait ends with the partner's return only while the call goes on: the clear that follows an
    // ending or a notice also drops the wait flags, and that is no return.
    const bool cleared = (previous.shouldNavigateToEntry && !next.shouldNavigateToEntry)
        || (previous.infoMessageKey && !next.infoMessageKey);
    // Example: the guest was awaited and a notice was set, and the next state has neither. The
    // notice was cleared, so goesOn is false and no "partner back" is shown. A notice that first
    // appears as the wait ends is no clear, so both reactions come, the success first.
    const bool goesOn = !next.shouldNavigateToEntry && !previous.shouldNavigateToEntry && !cleared;
    if (previous.isWaitingForGuestReconnect && !next.isWaitingForGuestReconnect && goesOn)
        reactions.append(success("speakingPeerCallPartnerBack"));
    if (previous.isWaitingForHostReconnect && !next.isWaitingForHostReconnect && goesOn)
        reactions.append(success("speakingPeerHostReconnected"));
    // Going from one key straight to another gives a notice for the new one. The same key shows
    // again only after a state without it came in between.
    if (next.infoMessageKey && next.infoMessageKey != previous.infoMessageKey)
        reactions.append(notice(next.infoMessageKey, false));
    // The ending takes its text from feedbackMessageKey, not from infoMessageKey. A change of
    // feedbackMessageKey alone causes no reaction.
    if (next.shouldNavigateToEntry && !previous.shouldNavigateToEntry)
        reactions.append(notice(next.feedbackMessageKey, true));
    return reactions;
}

std::optional<QString> speakingPeerCallMessageTextId(const std::optional<QString> &key)
{
    // Key and text id are the same string, so this list only decides which keys pass. A key that
    // is not listed gives no text.
    static const QStringList shownKeys{QStringLiteral("speakingPeerSessionEnded"),
        QStringLiteral("speakingPeerPartnerLeft"), QStringLiteral("speakingPeerHostReconnected"),
        QStringLiteral("speakingPeerRoomNotFound"), QStringLiteral("speakingPeerRoomFull"),
        QStringLiteral("speakingPeerServerShuttingDown"), QStringLiteral("speakingPeerSessionExpired"),
        QStringLiteral("speakingPeerAlreadyInRoom"), QStringLiteral("speakingPeerSignalingUnauthorized"),
        QStringLiteral("speakingPeerCallJoinFailed")};
    if (key && shownKeys.contains(*key))
        return key;
    return std::nullopt;
}

} // namespace vesk
