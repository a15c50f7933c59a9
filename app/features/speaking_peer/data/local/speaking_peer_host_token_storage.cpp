/*
 * Keeps tokens in the credential store and their room ids in a preference list, which clearAll
 * walks to find them. An id is listed before its token is written and unlisted only after the
 * deletion succeeded, so a failure in between leaves at worst an id without a token.
 */
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"

#include "core/storage/ov_secure_storage.h"
#include "vesk/platform/preferences.h"

#include <QJsonArray>

#include <exception>

namespace vesk {

// An unreadable index counts as empty, and odd entries are skipped: ["a", "", 5, "a", "b"] gives a
// and b.
QStringList SpeakingPeerHostTokenStorageImpl::listedRooms() const
{
    const auto value = store_json::decode(m_preferences.get().getString(indexKey));
    QStringList rooms;
    if (value && value->isArray()) {
        for (const QJsonValue &room : value->toArray()) {
            if (room.isString() && !room.toString().isEmpty() && !rooms.contains(room.toString()))
                rooms.append(room.toString());
        }
    }
    return rooms;
}

void SpeakingPeerHostTokenStorageImpl::setListed(const QString &roomId, bool listed)
{
    QStringList rooms = listedRooms();
    // Already as wanted, so nothing is written and no id is listed twice.
    if (listed == rooms.contains(roomId))
        return;
    if (listed)
        rooms.append(roomId);
    else
        rooms.removeAll(roomId);
    if (rooms.isEmpty())
        m_preferences.get().remove(indexKey);
    else
        m_preferences.get().setString(indexKey, store_json::encode(QJsonArray::fromStringList(rooms)));
}

QCoro::Task<void> SpeakingPeerHostTokenStorageImpl::save(QString roomId, QString hostToken)
{
    // Listed first: a token written but never listed would outlive the learner's session.
    setListed(roomId, true);
    co_await m_storage.setSpeakingPeerHostToken(roomId, std::move(hostToken));
}

QCoro::Task<std::optional<QString>> SpeakingPeerHostTokenStorageImpl::read(QString roomId)
{
    co_return co_await m_storage.getSpeakingPeerHostToken(std::move(roomId));
}

QCoro::Task<void> SpeakingPeerHostTokenStorageImpl::clear(QString roomId)
{
    // If this throws, the id stays listed. roomId is a by-value parameter, so it is still valid
    // after the wait.
    co_await m_storage.clearSpeakingPeerHostToken(roomId);
    setListed(roomId, false);
}

QCoro::Task<void> SpeakingPeerHostTokenStorageImpl::clearAll()
{
    std::exception_ptr firstFailure;
    // The loop runs over a copy of the list, so clear may rewrite the index meanwhile.
    for (const QString &roomId : listedRooms()) {
        try {
            co_await clear(roomId);
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

} // namespace vesk
