#pragma once

#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"
#include "shared/models/user/user_model.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <optional>

namespace vesk {

// The small rules the peer pages share.

struct SpeakingPeerDisplayIdentity {
    QString displayName;
    QString initials;
    bool operator==(const SpeakingPeerDisplayIdentity &) const = default;
};

enum class SpeakingPeerAccessStatus { allowed, unauthenticated };
enum class SpeakingPeerWaitingSivraPromptAction { keepWaiting, trySivra };
enum class SpeakingHubChoice { sivra, findPartner, createRoom, joinRoom };

// The name and initials the partner sees: the signed-in learner's (their e-mail when the account
// has no name), else the stored display name, else the fallback label.
[[nodiscard]] SpeakingPeerDisplayIdentity resolveSpeakingPeerLocalIdentity(const QString &fallbackLabel,
    const std::optional<QString> &storedDisplayName, const std::optional<UserModel> &user);
// True only without a signed-in learner and without a stored display name.
[[nodiscard]] bool needsSpeakingPeerDisplayNamePrompt(
    const std::optional<QString> &storedDisplayName, const std::optional<UserModel> &user);

// Room names: 1 to 100 UTF-16 units after trimming. Nothing when valid, else a message key.
[[nodiscard]] std::optional<QString> validateSpeakingPeerDisplayName(const QString &name);
// Lobby names: 1 to 30 units and no ASCII digit, tested in that order.
[[nodiscard]] std::optional<QString> validateSpeakingPeerLobbyDisplayName(const QString &name);

struct SpeakingPeerAuthGate {
    [[nodiscard]] static SpeakingPeerAccessStatus evaluate(const std::optional<QString> &accessToken);
};

struct SpeakingPeerEntryResumePolicy {
    // Only on the hub itself, "/speaking-peer".
    [[nodiscard]] static bool shouldResumeActiveSession(const QString &currentPath);
};

// The endings of a call (their message keys) after which the room will not take the guest back:
// full, gone, ended, or the learner refused. The visited room is then forgotten; a partner who
// left or a server restarting is not such an ending.
[[nodiscard]] bool speakingPeerEndingRefusesGuest(const QString &messageKey);
// The endings of a call after which the room its host held is no more (ended, gone, or its host
// refused): the hosted room is then forgotten.
[[nodiscard]] bool speakingPeerEndingEndsHostedRoom(const QString &messageKey);

// A room is expired from its expiry instant on; the warning shows in its last 300 seconds.
struct SpeakingRoomExpiry {
    static constexpr std::chrono::seconds warningWindow{300};

    [[nodiscard]] static bool isExpired(const QDateTime &expiresAt, const QDateTime &now);
    [[nodiscard]] static bool shouldShowExpiryWarning(const QDateTime &expiresAt, const QDateTime &now);
    [[nodiscard]] static std::chrono::milliseconds remainingDuration(const QDateTime &expiresAt, const QDateTime &now);
    [[nodiscard]] static qint64 remainingSeconds(const QDateTime &expiresAt, const QDateTime &now);
};

// The call page shows a dealt topic once as a card, then as a banner.
struct SpeakingPeerTopicRevealVisibility {
    [[nodiscard]] static QString topicKey(const SpeakingPeerTopic &topic);
    [[nodiscard]] static bool shouldShowReveal(bool remoteStreamReady, const std::optional<QString> &revealedTopicKey,
        const std::optional<SpeakingPeerTopic> &topic);
    [[nodiscard]] static bool shouldShowBanner(
        const std::optional<QString> &revealedTopicKey, const std::optional<SpeakingPeerTopic> &topic);
};

struct SpeakingPeerWaitingSivraPrompt {
    [[nodiscard]] static bool shouldOffer(bool promptDismissed, bool partnerJoined);
};

struct SpeakingHubChoiceRouting {
    [[nodiscard]] static QList<SpeakingHubChoice> visibleChoices();
};

struct SpeakingPeerCallRouteQuery {
    // {"sessionId", "roomId", "role"} and "partnerName" when one is given and not empty.
    [[nodiscard]] static QVariantMap build(const QString &role, const QString &roomId, const QString &sessionId,
        const std::optional<QString> &partnerName = std::nullopt);
};

} // namespace vesk
