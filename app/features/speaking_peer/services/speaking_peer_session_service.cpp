/*
 * Passes room operations on to the repository and decides when a stored hosted or visited room is
 * resumed and when it is forgotten. The resume methods test the stored expiry first and ask the
 * server only afterwards, so a room known to be expired costs no request. The stored sessions are
 * read from the repository on each call; this class keeps no copy. Callers' room ids are trimmed
 * and lowercased before comparison, while the stored id is used as it stands.
 */
#include "features/speaking_peer/services/speaking_peer_session_service.h"

#include "core/utils/clock.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"
#include "features/speaking_peer/domain/speaking_peer_repository.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"

#include <exception>

namespace vesk {

// m_clock is a reference, so a clock passed in has to outlive this service; null selects
// systemClock().
SpeakingPeerSessionService::SpeakingPeerSessionService(
    std::shared_ptr<SpeakingPeerRepository> repository, const Clock *clock)
    : m_repository(std::move(repository))
    , m_clock(clock ? *clock : systemClock())
{
}

QCoro::Task<SpeakingPeerSession> SpeakingPeerSessionService::createSession()
{
    co_return co_await m_repository->createSession();
}

QCoro::Task<SpeakingPeerSession> SpeakingPeerSessionService::joinSession(QString roomIdOrCode)
{
    co_return co_await m_repository->joinSession(std::move(roomIdOrCode));
}

QCoro::Task<SpeakingPeerRoomStatus> SpeakingPeerSessionService::getRoomStatus(QString roomId)
{
    co_return co_await m_repository->getRoomStatus(std::move(roomId));
}

QCoro::Task<SpeakingPeerSession> SpeakingPeerSessionService::leaveSession(QString roomId)
{
    co_return co_await m_repository->leaveSession(std::move(roomId));
}

void SpeakingPeerSessionService::clearPersistedActiveGuestSession()
{
    m_repository->clearPersistedActiveGuestSession();
}

void SpeakingPeerSessionService::forgetActiveGuestSession(const QString &roomId)
{
    const auto stored = m_repository->readPersistedActiveGuestSession();
    // For example, " AB12 " becomes "ab12" and matches a stored "ab12". The comparison relies on
    // the stored id being in lower case.
    if (stored && stored->sessionId == roomId.trimmed().toLower())
        m_repository->clearPersistedActiveGuestSession();
}

QCoro::Task<void> SpeakingPeerSessionService::forgetActiveHostSession(QString roomId)
{
    const auto stored = m_repository->readPersistedActiveHostSession();
    if (stored && stored->sessionId == roomId.trimmed().toLower())
        co_await m_repository->clearPersistedActiveHostSession();
}

QCoro::Task<std::optional<SpeakingPeerActiveHostSessionResume>> SpeakingPeerSessionService::tryResumeActiveHostSession()
{
    // Read once before the request, so both expiry tests use the same moment however long the
    // server takes.
    const QDateTime now = m_clock.nowUtc();
    const auto stored = m_repository->readPersistedActiveHostSession();
    if (!stored)
        co_return std::nullopt;
    // A session stored without an expiry yields an invalid QDateTime, which leaves the meaning of
    // a missing date to isExpired.
    const QDateTime storedExpiry = stored->expiresAt.value_or(QDateTime());
    if (SpeakingRoomExpiry::isExpired(storedExpiry, now)) {
        co_await m_repository->clearPersistedActiveHostSession();
        co_return std::nullopt;
    }
    std::optional<SpeakingPeerRoomStatus> status;
    try {
        status = co_await m_repository->getRoomStatus(stored->sessionId);
    } catch (const std::exception &error) {
        qCDebug(lcSpeakingPeer) << "hosted room kept, its status is unknown:" << speakingPeerLogText(error);
    }
    // Without an answer the room resumes on stored data alone: the stored expiry, and no guest
    // reported.
    if (!status)
        co_return SpeakingPeerActiveHostSessionResume{stored->sessionId, stored->sessionId, storedExpiry, false};
    // The server's expiry replaces the stored one from here on, both for this test and in the
    // result.
    if (SpeakingRoomExpiry::isExpired(status->expiresAt, now)) {
        co_await m_repository->clearPersistedActiveHostSession();
        co_return std::nullopt;
    }
    co_return SpeakingPeerActiveHostSessionResume{
        stored->sessionId, stored->sessionId, status->expiresAt, status->hasGuest};
}

QCoro::Task<std::optional<SpeakingPeerActiveGuestSessionResume>>
SpeakingPeerSessionService::tryResumeActiveGuestSession(std::optional<QString> preferredRoomId)
{
    const QDateTime now = m_clock.nowUtc();
    const auto stored = m_repository->readPersistedActiveGuestSession();
    if (!stored)
        co_return std::nullopt;
    const QString preferred = preferredRoomId.value_or(QString()).trimmed().toLower();
    // A blank preference accepts whichever room is stored. A different one returns before the
    // expiry test, so the stored room is not cleared even if it has expired.
    if (!preferred.isEmpty() && stored->sessionId != preferred)
        co_return std::nullopt;
    if (SpeakingRoomExpiry::isExpired(stored->expiresAt.value_or(QDateTime()), now)) {
        m_repository->clearPersistedActiveGuestSession();
        co_return std::nullopt;
    }
    std::optional<SpeakingPeerRoomStatus> status;
    bool gone = false;
    try {
        status = co_await m_repository->getRoomStatus(stored->sessionId);
    } catch (const SpeakingPeerException &error) {
        // The server answered that there is no such room (its host ended it, or it expired): as
        // final as an expired one. Any other refusal leaves the status unknown.
        gone = error.key() == QLatin1String("speakingPeerRoomNotFound");
        if (!gone)
            qCDebug(lcSpeakingPeer) << "visited room kept, its status is unknown:" << speakingPeerLogText(error);
    } catch (const std::exception &error) {
        qCDebug(lcSpeakingPeer) << "visited room kept, its status is unknown:" << speakingPeerLogText(error);
    }
    // When the status is unknown, gone is false and status is empty, so the condition fails and
    // the room is kept. Unlike a hosted room, a visited one is also dropped when the server
    // reports no host.
    if (gone || (status && (SpeakingRoomExpiry::isExpired(status->expiresAt, now) || !status->hasHost))) {
        m_repository->clearPersistedActiveGuestSession();
        co_return std::nullopt;
    }
    co_return SpeakingPeerActiveGuestSessionResume{stored->sessionId, stored->sessionId};
}

std::optional<QString> SpeakingPeerSessionService::activeHostRoomId() const
{
    const auto stored = m_repository->readPersistedActiveHostSession();
    return stored ? std::optional<QString>(stored->sessionId) : std::nullopt;
}

QCoro::Task<void> SpeakingPeerSessionService::abandonActiveHostSessionIfDifferentRoom(QString roomId)
{
    const QString next = roomId.trimmed().toLower();
    const auto stored = m_repository->readPersistedActiveHostSession();
    // A blank roomId names no other room, so the hosted one stays.
    if (stored && !next.isEmpty() && stored->sessionId != next)
        co_await m_repository->clearPersistedActiveHostSession();
}

} // namespace vesk
