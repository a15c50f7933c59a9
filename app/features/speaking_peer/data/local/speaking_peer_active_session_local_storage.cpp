/*
 * Keeps the hosted room and the visited room in two separate preference entries, each a JSON
 * object with a room id and an expiry. Both classes go through readRecord and saveRecord and
 * differ there only in record type and key. Nothing here compares the expiry with the clock, so
 * that is left to the callers.
 */
#include "features/speaking_peer/data/local/speaking_peer_active_session_local_storage.h"

#include "core/storage/ordered_json_object.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"
#include "vesk/platform/preferences.h"

#include <QDebug>

#include <exception>

namespace vesk {

namespace {

// A missing entry, text that is not JSON and JSON that is not an object all give nothing; past
// that, the record's own fromJson decides.
template <typename Record> std::optional<Record> readRecord(const StorePreferences &preferences, const QString &key)
{
    const auto value = store_json::decode(preferences.get().getString(key));
    if (!value || !value->isObject())
        return std::nullopt;
    return Record::fromJson(value->toObject());
}

template <typename Record>
void saveRecord(
    const StorePreferences &preferences, const QString &key, const QString &roomId, const QDateTime &expiresAt)
{
    // {"roomId", "expiresAt"} in this order, as the entry has always been written.
    static const ordered_json::Layout layout({QStringLiteral("roomId"), QStringLiteral("expiresAt")});
    // The expiry is turned into UTC first, so 14:00 at UTC+2 is stored as 12:00 UTC and does not
    // depend on the device's time zone.
    preferences.get().setString(
        key, QString::fromUtf8(ordered_json::valueText(Record{roomId, expiresAt.toUTC()}.toJson(), layout)));
}

} // namespace

SpeakingPeerActiveHostSessionLocalStorage::SpeakingPeerActiveHostSessionLocalStorage(
    platform::PreferencesPlugin *preferences, std::shared_ptr<SpeakingPeerHostTokenStorage> hostTokens)
    : m_preferences(preferences)
    , m_hostTokens(std::move(hostTokens))
{
}

// There is one entry, so saving replaces the former room. Host tokens are not touched, and a later
// clear reaches only the token of the room stored last.
void SpeakingPeerActiveHostSessionLocalStorage::save(const QString &roomId, const QDateTime &expiresAt)
{
    saveRecord<SpeakingPeerActiveHostSessionRecord>(m_preferences, storageKey, roomId, expiresAt);
}

std::optional<SpeakingPeerActiveHostSessionRecord> SpeakingPeerActiveHostSessionLocalStorage::read() const
{
    return readRecord<SpeakingPeerActiveHostSessionRecord>(m_preferences, storageKey);
}

QCoro::Task<void> SpeakingPeerActiveHostSessionLocalStorage::clear()
{
    // Read before the entry is removed, because the room id in it is the key to the token. If the
    // record cannot be read, no token is deleted but the entry still goes. Members are used again
    // after the wait, so this object must outlive the task.
    if (const auto record = read()) {
        try {
            co_await m_hostTokens->clear(record->roomId);
        } catch (const std::exception &error) {
            qCWarning(lcSpeakingPeer).noquote()
                << "SpeakingPeerActiveHostSessionLocalStorage: host token not deleted:" << speakingPeerLogText(error);
        }
    }
    m_preferences.get().remove(storageKey);
}

SpeakingPeerActiveGuestSessionLocalStorage::SpeakingPeerActiveGuestSessionLocalStorage(
    platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

void SpeakingPeerActiveGuestSessionLocalStorage::save(const QString &roomId, const QDateTime &expiresAt)
{
    saveRecord<SpeakingPeerActiveGuestSessionRecord>(m_preferences, storageKey, roomId, expiresAt);
}

std::optional<SpeakingPeerActiveGuestSessionRecord> SpeakingPeerActiveGuestSessionLocalStorage::read() const
{
    return readRecord<SpeakingPeerActiveGuestSessionRecord>(m_preferences, storageKey);
}

void SpeakingPeerActiveGuestSessionLocalStorage::clear()
{
    m_preferences.get().remove(storageKey);
}

} // namespace vesk
