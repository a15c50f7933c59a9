/*
 * Ties the room API client, the host token store and two local session stores together behind the
 * SpeakingPeerRepository interface. Creating, joining, querying and leaving a room are coroutines
 * to await, while the persisted sessions are read synchronously. Host and guest sessions have a
 * store each, so the two kinds are read and cleared by separate calls.
 */
#pragma once

#include "features/speaking_peer/data/local/speaking_peer_active_session_local_storage.h"
#include "features/speaking_peer/domain/speaking_peer_repository.h"

#include <memory>

namespace vesk {

class SpeakingRoomApiClient;
class SpeakingPeerHostTokenStorage;

class SpeakingPeerRepositoryImpl final : public SpeakingPeerRepository {
public:
    SpeakingPeerRepositoryImpl(std::shared_ptr<SpeakingRoomApiClient> api,
        std::shared_ptr<SpeakingPeerHostTokenStorage> hostTokens, platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] QCoro::Task<SpeakingPeerSession> createSession() override;
    [[nodiscard]] QCoro::Task<SpeakingPeerSession> joinSession(QString roomIdOrCode) override;
    [[nodiscard]] QCoro::Task<SpeakingPeerRoomStatus> getRoomStatus(QString roomId) override;
    [[nodiscard]] QCoro::Task<SpeakingPeerSession> leaveSession(QString roomId) override;
    [[nodiscard]] std::optional<SpeakingPeerSession> readPersistedActiveHostSession() const override;
    [[nodiscard]] std::optional<SpeakingPeerSession> readPersistedActiveGuestSession() const override;
    // A coroutine, unlike its guest counterpart: await it before relying on the session being
    // gone.
    [[nodiscard]] QCoro::Task<void> clearPersistedActiveHostSession() override;
    void clearPersistedActiveGuestSession() override;

private:
    std::shared_ptr<SpeakingRoomApiClient> m_api;
    std::shared_ptr<SpeakingPeerHostTokenStorage> m_hostTokens;
    std::shared_ptr<SpeakingPeerActiveHostSessionLocalStorage> m_hostSessions;
    std::shared_ptr<SpeakingPeerActiveGuestSessionLocalStorage> m_guestSessions;
};

} // namespace vesk
