#pragma once

#include "features/speaking_peer/domain/entities/speaking_peer_session.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vesk {

// Rooms over REST, and the rooms the learner hosts or visits as kept on the device.
class SpeakingPeerRepository {
public:
    virtual ~SpeakingPeerRepository() = default;

    // A new room hosted by the learner: its host token and the hosted session are stored.
    [[nodiscard]] virtual QCoro::Task<SpeakingPeerSession> createSession() = 0;
    // The room of a room id or short code, joined as guest: the visited session is stored.
    [[nodiscard]] virtual QCoro::Task<SpeakingPeerSession> joinSession(QString roomIdOrCode) = 0;
    [[nodiscard]] virtual QCoro::Task<SpeakingPeerRoomStatus> getRoomStatus(QString roomId) = 0;
    // Forgets the room on this device (its host token, both stored sessions); sends nothing.
    [[nodiscard]] virtual QCoro::Task<SpeakingPeerSession> leaveSession(QString roomId) = 0;

    [[nodiscard]] virtual std::optional<SpeakingPeerSession> readPersistedActiveHostSession() const = 0;
    [[nodiscard]] virtual std::optional<SpeakingPeerSession> readPersistedActiveGuestSession() const = 0;
    // The host session goes with its room's host token.
    [[nodiscard]] virtual QCoro::Task<void> clearPersistedActiveHostSession() = 0;
    virtual void clearPersistedActiveGuestSession() = 0;
};

} // namespace vesk
