/*
 * Creates, joins and leaves speaking rooms over the room API, and keeps a local record of the
 * active host or guest room so that it can be read back later. createSession and joinSession ask
 * the server first and write the record only once they have a usable room; leaveSession and the
 * clear methods erase records. API answers and stored records both leave here as domain sessions,
 * and refusals as a SpeakingPeerException with a message key.
 */
#include "features/speaking_peer/data/speaking_peer_repository_impl.h"

#include "features/speaking_peer/data/api/speaking_room_api_client.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/domain/speaking_peer_exception.h"

namespace vesk {

namespace {

const QString invalidCodeKey = QString::fromLatin1(QT_TRID_NOOP("speakingPeerInvalidCode"));
const QString roomNotFoundKey = QString::fromLatin1(QT_TRID_NOOP("speakingPeerRoomNotFound"));
const QString roomFull = QString::fromLatin1(QT_TRID_NOOP("speakingPeerRoomFull"));
// No text of its own yet: the join page decides what it says.
const QString hostNotPresent = QStringLiteral("speakingPeerHostNotPresent");

// Every status other than waiting counts as connected.
SpeakingPeerSessionStatus sessionStatus(SpeakingRoomLifecycleStatus status)
{
    return status == SpeakingRoomLifecycleStatus::waiting ? SpeakingPeerSessionStatus::waiting
                                                          : SpeakingPeerSessionStatus::connected;
}

} // namespace

// The token storage is shared: m_hostTokens takes a copy, and the parameter is then moved into
// m_hostSessions. Members are initialized in the order the class declares them, so m_hostTokens
// has to be declared first or it would copy an emptied pointer.
SpeakingPeerRepositoryImpl::SpeakingPeerRepositoryImpl(std::shared_ptr<SpeakingRoomApiClient> api,
    std::shared_ptr<SpeakingPeerHostTokenStorage> hostTokens, platform::PreferencesPlugin *preferences)
    : m_api(std::move(api))
    , m_hostTokens(hostTokens)
    , m_hostSessions(std::make_shared<SpeakingPeerActiveHostSessionLocalStorage>(preferences, std::move(hostTokens)))
    , m_guestSessions(std::make_shared<SpeakingPeerActiveGuestSessionLocalStorage>(preferences))
{
}

QCoro::Task<SpeakingPeerSession> SpeakingPeerRepositoryImpl::createSession()
{
    const SpeakingRoomCreateResponse room = co_await m_api->createRoom();
    // Saved before the session record: if this throws, no active host session is recorded for a
    // room without its token.
    co_await m_hostTokens->save(room.roomId, room.hostToken);
    // " ab12 " becomes "AB12". A missing or blank code ends up empty, and the room id is then
    // given out as the code.
    const QString shortCode = room.shortCode.value_or(QString()).trimmed().toUpper();
    m_hostSessions->save(room.roomId, room.expiresAt);
    co_return SpeakingPeerSession{room.roomId, shortCode.isEmpty() ? room.roomId : shortCode, 0,
        SpeakingPeerSessionStatus::waiting, room.expiresAt};
}

QCoro::Task<SpeakingPeerSession> SpeakingPeerRepositoryImpl::joinSession(QString roomIdOrCode)
{
    const QString trimmed = roomIdOrCode.trimmed();
    if (trimmed.isEmpty())
        throw SpeakingPeerException(invalidCodeKey);
    // A hyphen decides which lookup is used: "ABC-1" is asked for as the room id "abc-1", while
    // "ab12" is asked for as the code "AB12".
    const bool isRoomId = trimmed.contains(u'-');
    QString sessionId;
    QString code;
    SpeakingRoomStatusResponse room;
    if (isRoomId) {
        sessionId = trimmed.toLower();
        room = co_await m_api->getRoomStatus(sessionId);
        // The server's spelling of the id wins; the typed one stays only when the answer has none.
        if (room.roomId && !room.roomId->trimmed().isEmpty())
            sessionId = room.roomId->trimmed();
        code = sessionId;
    } else {
        code = trimmed.toUpper();
        room = co_await m_api->getRoomByCode(code);
        sessionId = room.roomId.value_or(QString()).trimmed();
        // A lookup by code has no typed id to fall back on, so an answer without one counts as no
        // room.
        if (sessionId.isEmpty())
            throw SpeakingPeerException(roomNotFoundKey);
    }
    // The checks come before the save, so a refused join leaves the stored guest session as it
    // was.
    if (!room.hasHost)
        throw SpeakingPeerException(hostNotPresent);
    // A guest alone does not make the room full: it must also be active, so a room still waiting
    // lets the caller pass.
    if (room.hasGuest && room.status == SpeakingRoomLifecycleStatus::active)
        throw SpeakingPeerException(roomFull);
    const SpeakingPeerSessionStatus status = sessionStatus(room.status);
    m_guestSessions->save(sessionId, room.expiresAt);
    co_return SpeakingPeerSession{sessionId, code, 0, status, room.expiresAt};
}

QCoro::Task<SpeakingPeerRoomStatus> SpeakingPeerRepositoryImpl::getRoomStatus(QString roomId)
{
    const SpeakingRoomStatusResponse room = co_await m_api->getRoomStatus(std::move(roomId));
    co_return SpeakingPeerRoomStatus{sessionStatus(room.status), room.hasHost, room.hasGuest, room.expiresAt};
}

QCoro::Task<SpeakingPeerSession> SpeakingPeerRepositoryImpl::leaveSession(QString roomId)
{
    // Leaving erases local records only and sends the API nothing. The steps run in turn, so if
    // one throws, the records after it stay.
    co_await m_hostTokens->clear(roomId);
    co_await m_hostSessions->clear();
    m_guestSessions->clear();
    co_return SpeakingPeerSession{roomId, roomId, 0, SpeakingPeerSessionStatus::ended, std::nullopt};
}

std::optional<SpeakingPeerSession> SpeakingPeerRepositoryImpl::readPersistedActiveHostSession() const
{
    const auto record = m_hostSessions->read();
    if (!record)
        return std::nullopt;
    // The short code is not restored: the room id takes its place. The status is assumed, not
    // asked from the server, and the expiry is handed on unchecked; getRoomStatus gives the
    // current state.
    return SpeakingPeerSession{
        record->roomId, record->roomId, 0, SpeakingPeerSessionStatus::waiting, record->expiresAt};
}

std::optional<SpeakingPeerSession> SpeakingPeerRepositoryImpl::readPersistedActiveGuestSession() const
{
    const auto record = m_guestSessions->read();
    if (!record)
        return std::nullopt;
    // Built like the host's session, except that a guest is taken to be connected already.
    return SpeakingPeerSession{
        record->roomId, record->roomId, 0, SpeakingPeerSessionStatus::connected, record->expiresAt};
}

QCoro::Task<void> SpeakingPeerRepositoryImpl::clearPersistedActiveHostSession()
{
    co_await m_hostSessions->clear();
}

void SpeakingPeerRepositoryImpl::clearPersistedActiveGuestSession()
{
    m_guestSessions->clear();
}

} // namespace vesk
