#pragma once

#include "features/speaking_peer/domain/entities/speaking_peer_session.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

class Clock;
class SpeakingPeerRepository;

// What pages and notifiers use of the rooms: the repository's operations, and the rules that
// bring a hosted or visited room back after a restart. Resuming never fails: without an answer
// from the server the stored session stands.
class SpeakingPeerSessionService {
public:
    explicit SpeakingPeerSessionService(
        std::shared_ptr<SpeakingPeerRepository> repository, const Clock *clock = nullptr);

    [[nodiscard]] QCoro::Task<SpeakingPeerSession> createSession();
    [[nodiscard]] QCoro::Task<SpeakingPeerSession> joinSession(QString roomIdOrCode);
    [[nodiscard]] QCoro::Task<SpeakingPeerRoomStatus> getRoomStatus(QString roomId);
    [[nodiscard]] QCoro::Task<SpeakingPeerSession> leaveSession(QString roomId);
    void clearPersistedActiveGuestSession();
    // Forgets the stored visited room when it is this one (the room refused the learner for good);
    // a visited room stored since for another room stays.
    void forgetActiveGuestSession(const QString &roomId);
    // Forgets the stored hosted room, with its host token, when it is this one (the room ended);
    // a hosted room stored since for another room stays.
    [[nodiscard]] QCoro::Task<void> forgetActiveHostSession(QString roomId);

    // The stored hosted room, unless it expired (on the device or by the server's answer), which
    // is then forgotten with its host token.
    [[nodiscard]] QCoro::Task<std::optional<SpeakingPeerActiveHostSessionResume>> tryResumeActiveHostSession();
    // The stored visited room, unless another room is preferred (kept then), or it expired or its
    // host is gone, or the server has no such room any more (forgotten then).
    [[nodiscard]] QCoro::Task<std::optional<SpeakingPeerActiveGuestSessionResume>> tryResumeActiveGuestSession(
        std::optional<QString> preferredRoomId);
    // The id of the room stored as hosted by the learner, if any (no request).
    [[nodiscard]] std::optional<QString> activeHostRoomId() const;
    // Forgets the hosted room (and its token) when the learner turns to another one.
    [[nodiscard]] QCoro::Task<void> abandonActiveHostSessionIfDifferentRoom(QString roomId);

private:
    std::shared_ptr<SpeakingPeerRepository> m_repository;
    const Clock &m_clock;
};

} // namespace vesk
