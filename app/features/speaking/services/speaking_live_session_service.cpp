/*
 * Tracks the id of the one server session held, ending the old session before a new one is
 * requested.
 */
#include "features/speaking/services/speaking_live_session_service.h"

#include <QDebug>

namespace vesk {

QCoro::Task<SpeakingLiveSession> SpeakingLiveSessionService::start(
    std::optional<int> teilNumber, std::optional<QString> topicId)
{
    co_await endActive();
    SpeakingLiveSession session = co_await m_api->requestLiveToken(teilNumber, std::move(topicId));
    // Reached only when the request succeeded; an exception above leaves the id empty.
    m_activeSessionId = session.sessionId;
    co_return session;
}

QCoro::Task<void> SpeakingLiveSessionService::endActive()
{
    if (!m_activeSessionId)
        co_return;
    // Emptied before the await, so a second call meanwhile finds nothing to end.
    const QString sessionId = *std::exchange(m_activeSessionId, std::nullopt);
    try {
        co_await m_api->endLiveSession(sessionId);
    } catch (const std::exception &error) {
        // The server ends a forgotten session by its own expiry.
        qDebug().noquote() << "Speaking: ending the live session failed:" << error.what();
    }
}

} // namespace vesk
