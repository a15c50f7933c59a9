#pragma once

#include "features/speaking/data/speaking_live_api_client.h"

#include <memory>
#include <optional>

namespace vesk {

// Keeps at most one live session of this device open on the server: each start ends the one
// held before, and an end is requested at most once per session.
class SpeakingLiveSessionService {
public:
    explicit SpeakingLiveSessionService(std::shared_ptr<SpeakingLiveApi> api)
        : m_api(std::move(api))
    {
    }

    // Ends the held session, then asks for a new one and holds it. A refused request reaches
    // the caller and leaves nothing held.
    [[nodiscard]] QCoro::Task<SpeakingLiveSession> start(std::optional<int> teilNumber, std::optional<QString> topicId);
    // Forgets the held id first, then asks the server to end it; every failure is swallowed.
    [[nodiscard]] QCoro::Task<void> endActive();

    [[nodiscard]] const std::optional<QString> &activeSessionId() const { return m_activeSessionId; }

private:
    std::shared_ptr<SpeakingLiveApi> m_api;
    std::optional<QString> m_activeSessionId;
};

} // namespace vesk
