#pragma once

#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace vesk {

// Server payloads to typed events, and the payloads of the events the app sends. No state.
class SpeakingRoomSocketMapper {
public:
    // The 24 server events the client listens to, in this order.
    static const QStringList serverEventNames;

    // The event for a server event, or nothing: for an unknown name, a payload that is not a
    // JSON object (a missing one included, even for events without fields), a payload missing
    // what the event needs, or a member holding another kind of value than its own.
    [[nodiscard]] static std::optional<SpeakingPeerSocketEvent> mapServerEvent(
        const QString &name, const QJsonValue &payload);

    [[nodiscard]] static QJsonObject joinRoomPayload(
        const QString &roomId, const QString &displayName, const std::optional<QString> &hostToken);
    [[nodiscard]] static QJsonObject offerPayload(
        const SpeakingPeerWebRtcDescription &description, const QString &roomId);
    [[nodiscard]] static QJsonObject answerPayload(
        const SpeakingPeerWebRtcDescription &description, const QString &roomId);
    [[nodiscard]] static QJsonObject iceCandidatePayload(
        const SpeakingPeerIceCandidate &candidate, const QString &roomId);
    [[nodiscard]] static QJsonObject shuffleTopicPayload(const QString &roomId);
    [[nodiscard]] static QJsonObject findPartnerPayload(const QString &displayName);
    [[nodiscard]] static QJsonObject reportPartnerPayload(const QString &reason, const QString &roomId);
};

} // namespace vesk
