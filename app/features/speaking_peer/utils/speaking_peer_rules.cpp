/*
 * Holds the decisions the peer pages share: which name to show, whether a typed name is
 * acceptable, which endings close a room, how long a room lasts and when a topic is shown. The
 * rules get what they judge as arguments, the present time included, and keep no result between
 * calls. Validators return a message key for the caller to show, and the ending rules take such
 * keys as input.
 */
#include "features/speaking_peer/utils/speaking_peer_rules.h"

#include "features/settings/presentation/utils/settings_display_labels.h"

#include <QRegularExpression>

namespace vesk {

namespace {

// QT_TRID_NOOP only marks the id for translation tools and yields it unchanged, so these constants
// are keys, not translated text.
const QString displayNameRequired = QString::fromLatin1(QT_TRID_NOOP("speakingPeerDisplayNameRequired"));
const QString displayNameTooLong = QString::fromLatin1(QT_TRID_NOOP("speakingPeerDisplayNameTooLong"));
const QString lobbyNameTooLong = QString::fromLatin1(QT_TRID_NOOP("speakingPeerLobbyDisplayNameTooLong"));
const QString lobbyNameNoDigits = QString::fromLatin1(QT_TRID_NOOP("speakingPeerLobbyDisplayNameNoDigits"));

// Missing, empty and whitespace-only text count as the same, for stored names and for access
// tokens.
bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

} // namespace

SpeakingPeerDisplayIdentity resolveSpeakingPeerLocalIdentity(
    const QString &fallbackLabel, const std::optional<QString> &storedDisplayName, const std::optional<UserModel> &user)
{
    // A signed-in learner wins even over a stored name. The e-mail replaces only an empty name;
    // the initials still come from the name fields.
    if (user) {
        const QString name = settingsUserDisplayName(user->firstName, user->lastName);
        return {name.isEmpty() ? user->email : name, settingsUserInitials(user->firstName, user->lastName)};
    }
    if (!isBlank(storedDisplayName)) {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QString name = storedDisplayName->trimmed();
        const QStringList parts = name.split(blanks, Qt::SkipEmptyParts);
        const QString first = parts.value(0);
        // All words after the first form the last name: "A B C" gives "A" and "B C", a single word
        // gives an empty last name. The split serves the initials only; the displayed name keeps
        // its inner spacing.
        const QString last = parts.size() >= 2 ? parts.mid(1).join(QLatin1Char(' ')) : QString();
        return {name, settingsUserInitials(first, last)};
    }
    const QString label = fallbackLabel.trimmed();
    // A label "guest" gives the initial "G"; an empty label gives "?", so the initials are not
    // empty.
    return {label, label.isEmpty() ? QStringLiteral("?") : label.left(1).toUpper()};
}

bool needsSpeakingPeerDisplayNamePrompt(
    const std::optional<QString> &storedDisplayName, const std::optional<UserModel> &user)
{
    return !user && isBlank(storedDisplayName);
}

bool speakingPeerEndingRefusesGuest(const QString &messageKey)
{
    static const QStringList refusals
        = {QStringLiteral("speakingPeerRoomFull"), QStringLiteral("speakingPeerRoomNotFound"),
            QStringLiteral("speakingPeerSessionEnded"), QStringLiteral("speakingPeerSignalingUnauthorized")};
    return refusals.contains(messageKey);
}

bool speakingPeerEndingEndsHostedRoom(const QString &messageKey)
{
    // speakingPeerRoomFull is in the guest's list but not in this one: a full room turns a guest
    // away yet still exists for its host.
    static const QStringList endings = {QStringLiteral("speakingPeerRoomNotFound"),
        QStringLiteral("speakingPeerSessionEnded"), QStringLiteral("speakingPeerSignalingUnauthorized")};
    return endings.contains(messageKey);
}

std::optional<QString> validateSpeakingPeerDisplayName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return displayNameRequired;
    if (trimmed.size() > 100)
        return displayNameTooLong;
    return std::nullopt;
}

std::optional<QString> validateSpeakingPeerLobbyDisplayName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return displayNameRequired;
    if (trimmed.size() > 30)
        return lobbyNameTooLong;
    // Only 0 to 9 are refused; digits of other scripts pass. As length is tested first, a name of
    // 31 units with a digit is reported as too long.
    if (std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return lobbyNameNoDigits;
    return std::nullopt;
}

SpeakingPeerAccessStatus SpeakingPeerAuthGate::evaluate(const std::optional<QString> &accessToken)
{
    // Tells only whether a token is present, not whether it is still accepted.
    return isBlank(accessToken) ? SpeakingPeerAccessStatus::unauthenticated : SpeakingPeerAccessStatus::allowed;
}

bool SpeakingPeerEntryResumePolicy::shouldResumeActiveSession(const QString &currentPath)
{
    // The match is exact: "/speaking-peer/call" and "/speaking-peer/" do not resume.
    return currentPath == QLatin1String("/speaking-peer");
}

bool SpeakingRoomExpiry::isExpired(const QDateTime &expiresAt, const QDateTime &now)
{
    return !(now < expiresAt);
}

bool SpeakingRoomExpiry::shouldShowExpiryWarning(const QDateTime &expiresAt, const QDateTime &now)
{
    // Both sides are compared in milliseconds. At 300000 ms left the warning shows, at 300001 it
    // does not, and from the expiry instant on the first test turns it off.
    return now < expiresAt && now.msecsTo(expiresAt) <= std::chrono::milliseconds(warningWindow).count();
}

std::chrono::milliseconds SpeakingRoomExpiry::remainingDuration(const QDateTime &expiresAt, const QDateTime &now)
{
    // After the expiry msecsTo is negative; the clamp gives 0 instead.
    return std::chrono::milliseconds(std::max<qint64>(0, now.msecsTo(expiresAt)));
}

qint64 SpeakingRoomExpiry::remainingSeconds(const QDateTime &expiresAt, const QDateTime &now)
{
    // The cast drops the fraction: 1999 ms gives 1, and 999 ms gives 0 while isExpired is still
    // false.
    return std::chrono::duration_cast<std::chrono::seconds>(remainingDuration(expiresAt, now)).count();
}

QString SpeakingPeerTopicRevealVisibility::topicKey(const SpeakingPeerTopic &topic)
{
    const QString id = topic.id.trimmed();
    // Topics without an id are told apart by title, so two of them with the same title count as
    // one topic.
    return id.isEmpty() ? topic.title : id;
}

bool SpeakingPeerTopicRevealVisibility::shouldShowReveal(bool remoteStreamReady,
    const std::optional<QString> &revealedTopicKey, const std::optional<SpeakingPeerTopic> &topic)
{
    // An empty revealed key differs from every topic key, so a first topic is revealed, and so is
    // a later one with another key. For the same arguments this and shouldShowBanner are never
    // both true.
    return topic && remoteStreamReady && revealedTopicKey != topicKey(*topic);
}

bool SpeakingPeerTopicRevealVisibility::shouldShowBanner(
    const std::optional<QString> &revealedTopicKey, const std::optional<SpeakingPeerTopic> &topic)
{
    return topic && revealedTopicKey == topicKey(*topic);
}

bool SpeakingPeerWaitingSivraPrompt::shouldOffer(bool promptDismissed, bool partnerJoined)
{
    return !promptDismissed && !partnerJoined;
}

QList<SpeakingHubChoice> SpeakingHubChoiceRouting::visibleChoices()
{
    return {SpeakingHubChoice::sivra, SpeakingHubChoice::findPartner, SpeakingHubChoice::createRoom,
        SpeakingHubChoice::joinRoom};
}

QVariantMap SpeakingPeerCallRouteQuery::build(
    const QString &role, const QString &roomId, const QString &sessionId, const std::optional<QString> &partnerName)
{
    // callArguments in the feature's registration reads these names back, so a renamed key must
    // change there too. The role is stored as given; any value but "host" is read there as guest.
    QVariantMap query{
        {QStringLiteral("sessionId"), sessionId}, {QStringLiteral("roomId"), roomId}, {QStringLiteral("role"), role}};
    if (partnerName && !partnerName->isEmpty())
        query.insert(QStringLiteral("partnerName"), *partnerName);
    return query;
}

} // namespace vesk
