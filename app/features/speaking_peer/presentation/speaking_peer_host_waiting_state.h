#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// Everything the host's waiting page shows of the room it holds open, replaced whole on every
// change. The two navigation flags are one-shot intents the page clears once it has acted.
struct SpeakingPeerHostWaitingState {
    Q_GADGET
    QML_VALUE_TYPE(speakingPeerHostWaitingState)
    Q_PROPERTY(bool isCreating MEMBER isCreating)
    Q_PROPERTY(QString sessionCodeText READ sessionCodeText)
    Q_PROPERTY(QString inviteLinkText READ inviteLinkText)
    Q_PROPERTY(QString errorMessageKeyText READ errorMessageKeyText)
    Q_PROPERTY(bool hasSessionCode READ hasSessionCode)
    Q_PROPERTY(bool hasInviteLink READ hasInviteLink)
    Q_PROPERTY(bool hasError READ hasError)
    Q_PROPERTY(bool isRefused READ isRefused)
    Q_PROPERTY(bool isRefreshingConnection MEMBER isRefreshingConnection)
    Q_PROPERTY(bool showExpiryWarning MEMBER showExpiryWarning)
    Q_PROPERTY(bool showSivraPrompt MEMBER showSivraPrompt)

public:
    bool isCreating = true;
    std::optional<QString> sessionId;
    std::optional<QString> sessionCode;
    std::optional<QString> inviteLink;
    std::optional<QString> errorMessageKey;
    std::optional<QString> successMessageKey;
    bool shouldNavigateToCall = false;
    std::optional<QString> joinedParticipantId;
    std::optional<QString> joinedParticipantDisplayNameKey; // reserved: nothing sets or reads it
    std::optional<QString> joinedParticipantDisplayName;
    bool isRefreshingConnection = false;
    std::optional<QDateTime> expiresAt;
    bool showExpiryWarning = false;
    bool shouldNavigateToEntry = false;
    std::optional<QString> infoMessageKey;
    bool showSivraPrompt = false;
    bool sivraPromptDismissed = false;

    bool operator==(const SpeakingPeerHostWaitingState &) const = default;
    [[nodiscard]] QString toString() const;

    [[nodiscard]] QString sessionCodeText() const { return sessionCode.value_or(QString()); }
    [[nodiscard]] QString inviteLinkText() const { return inviteLink.value_or(QString()); }
    [[nodiscard]] QString errorMessageKeyText() const { return errorMessageKey.value_or(QString()); }
    [[nodiscard]] bool hasSessionCode() const { return sessionCode.has_value(); }
    [[nodiscard]] bool hasInviteLink() const { return inviteLink.has_value(); }
    [[nodiscard]] bool hasError() const { return errorMessageKey.has_value(); }
    // The server refused this learner the room: the page waits for no partner.
    [[nodiscard]] bool isRefused() const
    {
        return errorMessageKey == std::optional<QString>(QStringLiteral("speakingPeerSignalingUnauthorized"));
    }
};

// What the waiting page does after one change of the state, in this order.
struct SpeakingPeerHostWaitingPageReaction {
    std::optional<QString> successKey; // a success notice (its text, when it has one)
    std::optional<QString> infoKey; // an information notice
    bool clearTransientMessages = false;
    bool navigateToEntry = false; // the room ended: notice, clear, back to the hub
    std::optional<QString> partnerJoinedName; // the partner arrived: notice with the name, then the call
    bool showSivraPrompt = false;

    bool operator==(const SpeakingPeerHostWaitingPageReaction &) const = default;
};

[[nodiscard]] SpeakingPeerHostWaitingPageReaction speakingPeerHostWaitingPageReaction(
    const SpeakingPeerHostWaitingState &previous, const SpeakingPeerHostWaitingState &next);

} // namespace vesk
